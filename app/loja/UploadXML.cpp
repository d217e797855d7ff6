#include "app/loja/UploadXML.h"

#include <array>
#include <string_view>

#include "app/loja/ExecutarSQLBanco.h"
#include "app/loja/SqlCampos.h"
#include "app/loja/TorLibXE_Fiscal.h"
#include "fiscal/nfe/leitura/NFeR.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/Text.h"

namespace quorlen::app {
namespace {

// One kind of the upload: the store table of its records and the record
// types that belong to it.
struct TTabelaUpload {
    std::string_view Tipo;
    std::array<std::string_view, 2> Registros;  // an empty second: one type
};

constexpr TTabelaUpload kTabelas[] = {
    {"NFC", {"NFC", ""}},
    {"NFE", {"NFE", "NFI"}},
};

const TTabelaUpload& Tabela(const std::string& tipo) {
    for (const auto& t : kTabelas)
        if (t.Tipo == tipo) return t;
    throw platform::Exception("Tipo de documento desconhecido: " + tipo);
}

platform::DbStatement Selecao(const std::string& tipo) {
    return platform::DbStatement("SELECT CFITIP" + tipo + ", CFIXML" + tipo + ", CFIXMC" + tipo + " FROM TQ" + tipo +
                                 "CFI WHERE ")
        .Append(CondicaoUpload(tipo))
        .Sql(" ORDER BY SR_RECNO");
}

constexpr const char* kNamespaceNFe = " xmlns=\"http://www.portalfiscal.inf.br/nfe\"";

}  // namespace

platform::DbStatement CondicaoUpload(const std::string& tipo) {
    const TTabelaUpload& tabela = Tabela(tipo);
    platform::DbStatement sql("NOT CFIDAT" + tipo + " IS NULL AND TRIM(COALESCE(CFIXML" + tipo +
                              ",''))<>'' AND CFITIP" + tipo);
    if (tabela.Registros[1].empty()) return sql.Sql(" = ").Value(SqlTexto(std::string(tabela.Registros[0])));
    sql.Sql(" IN ( ").Value(SqlTexto(std::string(tabela.Registros[0])));
    return sql.Sql(", ").Value(SqlTexto(std::string(tabela.Registros[1]))).Sql(" )");
}

platform::DbStatement ContagemUpload(const std::string& tipo) {
    return platform::DbStatement("SELECT COUNT(1) AS INFO FROM TQ" + tipo + "CFI WHERE ").Append(CondicaoUpload(tipo));
}

platform::DbStatement PaginaUpload(const std::string& tipo, int offset) {
    return Selecao(tipo).Sql(" LIMIT " + std::to_string(kPaginaUpload) + " OFFSET " + std::to_string(offset));
}

bool TDocumentosUpload::CarregarNFe(const std::string& xml) {
    nfe_.reset();
    if (xml.find("</NFe>") == std::string::npos) return false;
    auto nota = std::make_unique<nfe::TNFe>();
    nfe::TNFeR leitor(*nota);
    // The reader finds tags by name; the namespace declaration would stand in
    // the way of the root tags.
    leitor.Leitor.SetArquivo(platform::ReplaceAll(xml, kNamespaceNFe, ""));
    leitor.LerXml();
    nfe_ = std::move(nota);
    return nfe_->Ide.tpAmb == common::TpcnTipoAmbiente::taProducao;
}

bool TDocumentosUpload::CarregarEvento(const std::string& xml) {
    evento_.Evento.Clear();
    if (!evento_.LerXMLFromString(xml)) {
        evento_.Evento.Clear();
        throw platform::Exception("Evento ilegível");
    }
    return evento_.Evento.Count() > 0 &&
           evento_.Evento.Items(0).InfEvento.tpAmb == common::TpcnTipoAmbiente::taProducao;
}

bool EnviarDocumento(const std::string& tipo, const std::string& XML, const TDocumentosUpload& documentos,
                     platform::DbQuery& central, std::string& mensagem, bool cancelamento) {
    mensagem.clear();
    try {
        const nfe::TNFe* nota = documentos.NFe();
        if (nota == nullptr) throw platform::Exception("Nenhuma NFe carregada");
        const nfe::TInfEventoCollection& eventos = documentos.EventoNFe().Evento;
        const bool comEvento = cancelamento && eventos.Count() > 0;
        const platform::TDateTime data = comEvento ? eventos.Items(0).InfEvento.dhEvento : nota->procNFe.dhRecbto;
        const std::string versao = comEvento ? "  " : platform::LeftCP(nota->Ide.verProc, 8);
        const int cStat = nota->procNFe.cStat;
        const std::string operacao = cancelamento || cStat == 101 || cStat == 151 ? "C" : " ";
        if (platform::FormatDateTime("dd/mm/yyyy", data).ends_with("1899")) return false;

        const std::string& chave = nota->procNFe.chNFe;
        const std::string& emitente = nota->Emit.CNPJCPF;
        central.Connection().Connect();
        std::string texto;
        ExecutarSQL(central,
                    platform::DbStatement("SELECT COUNT(1) AS INFO FROM TQXMLNFE WHERE CFITIPXML = ")
                        .Value(SqlTexto(tipo))
                        .Sql(" AND CFICHVXML = ")
                        .Value(SqlTexto(chave))
                        .Sql(" AND CFICGCXML = ")
                        .Value(SqlTexto(emitente)),
                    texto, false, true, true);
        const bool existe = central.FieldByName("INFO").AsInteger() != 0;
        central.Close();
        if (existe) return false;
        const platform::DbStatement insert =
            platform::DbStatement(
                "INSERT INTO TQXMLNFE (CFICGCXML,CFIDTEXML,CFIARQXML,CFICHVXML,CFICNDXML,CFIVERXML,CFISERXML,"
                "CFINUMXML,CFINCLXML,CFIVALXML,CFIOPEXML,CFITIPXML) VALUES (")
                .Value(SqlTexto(emitente))
                .Sql(",")
                .Value(SqlTexto(platform::FormatDateTime("dd/mm/yyyy hh:nn:ss", data)))
                .Sql(",")
                .Value(SqlTextoBarras(TrocarAspasXML(XML, kGravarXML)))
                .Sql(",")
                .Value(SqlTexto(chave))
                .Sql(",")
                .Value(SqlTexto(nota->Dest.CNPJCPF))
                .Sql(",")
                .Value(SqlTexto(versao))
                .Sql(",")
                .Value(SqlInteiro(nota->Ide.serie))
                .Sql(",")
                .Value(SqlInteiro(nota->Ide.nNF))
                .Sql(",")
                .Value(SqlTexto(platform::LeftCP(nota->Dest.xNome, 40)))
                .Sql(",")
                .Value(SqlMoeda(nota->Total.ICMSTot.vNF))
                .Sql(",")
                .Value(SqlTexto(operacao))
                .Sql(",")
                .Value(SqlTexto(tipo))
                .Sql(")");
        return ExecutarSQL(central, insert, texto, false, true, true);
    } catch (const std::exception& e) {
        mensagem += (mensagem.empty() ? "" : "\n") + std::string("Erro: ") + e.what();
    }
    central.Close();
    return false;
}

}  // namespace quorlen::app
