#pragma once
// The document validator: checks and formats the identifiers that fiscal
// documents carry (CPF, CNPJ, state registration, CEP, GTIN, e-mail...).
// The rest of the system reaches it through the message functions, which
// answer an empty text for a valid document and the Portuguese message
// otherwise, and through the masks.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "fiscal/common/CalcDigito.h"
#include "platform/Component.h"

namespace quorlen::common {

enum class TDAZoValTipoDocto {
    docCPF,
    docCNPJ,
    docUF,
    docInscEst,
    docNumCheque,
    docPIS,
    docCEP,
    docCartaoCredito,
    docSuframa,
    docGTIN,
    docRenavam,
    docEmail,
    docCNH,
    docPrefixoGTIN,
    docCAEPF,
    docPlacaMercosul,
    docCNS
};

// Called with the message of an invalid document.
using TDAZoValidadorMsg = std::function<void(const std::string& Mensagem)>;

class TDAZoValidador : public platform::TDAZoComponent {
public:
    explicit TDAZoValidador(platform::TDAZoComponent* owner = nullptr);
    ~TDAZoValidador() override;

    // Characters dropped when the document is cleaned ("./-").
    const std::string& IgnorarChar() const { return fsIgnorarChar; }
    void SetIgnorarChar(std::string_view value) { fsIgnorarChar = value; }

    // Writing a different document resets the result to "not validated";
    // writing the same one keeps the last result readable.
    const std::string& Documento() const { return fsDocumento; }
    void SetDocumento(std::string_view value);

    // The UF for docInscEst and docCEP; stored as given.
    const std::string& Complemento() const { return fsComplemento; }
    void SetComplemento(std::string_view value) { fsComplemento = value; }

    // The cleaned document the checks work on.
    const std::string& DoctoValidado() const { return fsDocto; }
    // The message of the last check; empty when the document was valid.
    std::string MsgErro() const;

    bool RaiseExcept() const { return fsRaiseExcept; }
    void SetRaiseExcept(bool value) { fsRaiseExcept = value; }
    TDAZoValTipoDocto TipoDocto() const { return fsTipoDocto; }
    void SetTipoDocto(TDAZoValTipoDocto value) { fsTipoDocto = value; }
    bool PermiteVazio() const { return fsPermiteVazio; }
    void SetPermiteVazio(bool value) { fsPermiteVazio = value; }
    // Kinds of fixed length first zero-pad the cleaned document to it.
    bool AjustarTamanho() const { return fsAjustarTamanho; }
    void SetAjustarTamanho(bool value) { fsAjustarTamanho = value; }
    // Digit-mismatch messages end with the calculated digit.
    bool ExibeDigitoCorreto() const { return fsExibeDigitoCorreto; }
    void SetExibeDigitoCorreto(bool value) { fsExibeDigitoCorreto = value; }
    const std::string& DigitoCalculado() const { return fsDigitoCalculado; }

    TDAZoCalcDigito& Modulo() { return *fsModulo; }
    // Takes ownership and frees the engine it replaces; installing the engine
    // already in place, or no engine at all, changes nothing.
    void SetModulo(std::unique_ptr<TDAZoCalcDigito> value);

    // Called before the exception of RaiseExcept, so it sees every message.
    TDAZoValidadorMsg OnMsgErro;

    // True when the document is valid. Raises platform::Exception with the
    // message when invalid and RaiseExcept is set, and always for a kind
    // outside the enumeration.
    bool Validar();
    // The document formatted by its kind; checks and changes nothing.
    std::string Formatar() const;

private:
    struct TipoInfo;
    static const TipoInfo* InfoDe(TDAZoValTipoDocto tipo);

    std::string LimparDocumento(std::string_view texto) const;
    // Zero-pads the cleaned document to width when AjustarTamanho is set.
    void Ajustar(int width);
    // Sets the mismatch message, with the calculated digit when asked.
    void ErroDigito(std::string_view mensagem, std::string_view sufixo);

    void ValidarCPF();
    void ValidarCNPJ();
    void ValidarUF(std::string_view uf);
    void ValidarSiglaUF();
    void ValidarIE();
    void ValidarCheque();
    void ValidarPIS();
    void ValidarCEP();
    void ValidarCartao();
    void ValidarSuframa();
    void ValidarGTIN();
    void ValidarRenavam();
    void ValidarEmail();
    void ValidarCNH();
    void ValidarPrefixoGTIN();
    void ValidarCAEPF();
    void ValidarPlaca();
    void ValidarCNS();

    std::string fsIgnorarChar = "./-";
    std::string fsDocumento;
    std::string fsComplemento;
    std::string fsDocto;
    std::string fsMsgErro;
    bool fsRaiseExcept = false;
    TDAZoValTipoDocto fsTipoDocto = TDAZoValTipoDocto::docCPF;
    bool fsPermiteVazio = false;
    bool fsAjustarTamanho = false;
    std::unique_ptr<TDAZoCalcDigito> fsModulo;
    bool fsExibeDigitoCorreto = false;
    std::string fsDigitoCalculado;
};

// One-call checks: empty when the document is valid, else the message.
std::string MensagemErroDocumento(TDAZoValTipoDocto tipo, std::string_view documento,
                                  std::string_view complemento = {});
std::string MensagemErroCPF(std::string_view documento);
std::string MensagemErroCNPJ(std::string_view documento);
std::string MensagemErroIE(std::string_view ie, std::string_view uf);
std::string MensagemErroGTIN(std::string_view documento);
std::string MensagemErroPrefixoGTIN(std::string_view documento);
// CNPJ rules when the text holds more than 11 decimal digits, else CPF rules
// (so a CNPJ with letters and at most 11 digits is judged as a CPF).
std::string MensagemErroCNPJouCPF(std::string_view documento);

// GS1 check digit of a GTIN body (the GTIN without its last digit).
std::string DigitoGTIN(std::string_view corpo);

// Masks. Fixed-width ones zero-pad on the left and cut longer texts to their
// first characters.
std::string MascararCPF(std::string_view texto);
std::string MascararCNPJ(std::string_view texto);
std::string MascararCAEPF(std::string_view texto);
std::string MascararCNPJouCPF(std::string_view texto);
std::string MascararPlaca(std::string_view texto);
std::string MascararCheque(std::string_view texto);
std::string MascararPIS(std::string_view texto);
std::string MascararCEP(std::string_view texto);
std::string MascararSUFRAMA(std::string_view texto);
std::string MascararIE(std::string_view ie, std::string_view uf);
// The "*" placeholder mask of a state registration of that UF and length.
std::string MascaraIE(std::string_view ie, std::string_view uf);
// Lays value into the "*" placeholders of mask from the right; missing
// characters become "0", surplus ones on the left are dropped.
std::string AplicarMascara(std::string_view valor, std::string_view mascara);

}  // namespace quorlen::common
