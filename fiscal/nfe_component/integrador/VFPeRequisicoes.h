#pragma once
// The four requests to the payment validator (VFP-e) that a point of sale
// reaches through the fiscal integrator: announce a card payment, report its
// status, ask the validator's state, and return the fiscal answer for a
// payment. Identificador is the session number of the exchange that carries
// the request; TDAZoIntegrador sets it. AsXMLString writes the request in the
// integrator's command layout (see VFPeEscritores.h).
#include <cstdint>
#include <string>

namespace quorlen::nfecomp {

class TEnviarPagamento {
public:
    int32_t Identificador = 0;
    std::string ChaveAcessoValidador;
    std::string ChaveRequisicao;
    std::string Estabelecimento;
    std::string SerialPOS;
    std::string CNPJ;
    double IcmsBase = 0;
    double ValorTotalVenda = 0;
    bool HabilitarMultiplosPagamentos = false;
    bool HabilitarControleAntiFraude = false;
    std::string CodigoMoeda;
    bool EmitirCupomNFCE = false;
    std::string OrigemPagamento;

    // Empties the sale's data; the three flags, CodigoMoeda and
    // OrigemPagamento are settings of the point of sale and stay.
    void Clear();
    std::string AsXMLString() const;
    // Reads the fields from plain elements named after them (see VFPeLeitores.h).
    void SetAsXMLString(const std::string& XML);
};

class TStatusPagamento {
public:
    int32_t Identificador = 0;
    std::string ChaveAcessoValidador;
    std::string CodigoAutorizacao;
    std::string Bin;
    std::string DonoCartao;
    std::string DataExpiracao;
    std::string InstituicaoFinanceira;
    int32_t Parcelas = 0;
    std::string CodigoPagamento;
    double ValorPagamento = 0;
    int32_t IDFila = 0;
    std::string Tipo;
    int32_t UltimosQuatroDigitos = 0;

    void Clear() { *this = TStatusPagamento(); }
    std::string AsXMLString() const;
};

class TVerificarStatusValidador {
public:
    int32_t Identificador = 0;
    std::string ChaveAcessoValidador;
    int32_t IDFila = 0;
    std::string CNPJ;

    void Clear() { *this = TVerificarStatusValidador(); }
    std::string AsXMLString() const;
};

class TRespostaFiscal {
public:
    int32_t Identificador = 0;
    std::string ChaveAcessoValidador;
    int32_t IDFila = 0;
    std::string ChaveAcesso;
    std::string Nsu;
    std::string NumerodeAprovacao;
    std::string Bandeira;
    std::string Adquirente;
    std::string CNPJ;
    std::string ImpressaoFiscal;
    std::string NumeroDocumento;

    void Clear() { *this = TRespostaFiscal(); }
    std::string AsXMLString() const;
};

}  // namespace quorlen::nfecomp
