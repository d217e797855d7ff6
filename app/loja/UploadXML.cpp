#include "app/loja/UploadXML.h"

#include <array>
#include <string_view>

#include "app/loja/ExecutarSQLBanco.h"
#include "app/loja/MensagemErroBanco.h"
#include "app/loja/SqlCampos.h"
#include "app/loja/TorLibXE_Fiscal.h"
#include "platform/CodePage.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/Text.h"
#include "platform/db/DbEncoding.h"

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

// The stored text as the session reads its Windows-1252 bytes: over the
// central LATIN1 session each byte goes as the Latin-1 character of its
// value, so the central copy holds the store's bytes, every one, and reads
// back as the stored document. Sent as characters, those Windows-1252 has at
// 0x80 to 0x9F and Latin-1 lacks ("‡", the second byte of a stored UTF-8 "Ç")
// would reach it as "?".
std::string BytesNaSessao(const std::string& armazenado, const platform::DbConnection& sessao) {
    return platform::DbTextToUtf8(platform::Utf8ToWindows1252(armazenado), sessao.ClientEncoding());
}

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

bool CarregarNFeUpload(nfecomp::TDAZoNFe& componente, const std::string& xml) {
    nfecomp::TNotasFiscais& notas = componente.NotasFiscais();
    notas.Clear();
    try {
        notas.LoadFromString(xml, false);
    } catch (...) {
        // A cancellation must never go out with a half-read document.
        notas.Clear();
        throw;
    }
    return notas.Count() > 0 && notas.Items(0).NFe().Ide.tpAmb == common::TpcnTipoAmbiente::taProducao;
}

bool CarregarEventoUpload(nfecomp::TDAZoNFe& componente, const std::string& xml) {
    nfe::TEventoNFe& evento = componente.EventoNFe();
    evento.Evento.Clear();
    if (!evento.LerXMLFromString(xml)) {
        evento.Evento.Clear();
        throw platform::Exception("Evento ilegível");
    }
    return evento.Evento.Count() > 0 && evento.Evento.Items(0).InfEvento.tpAmb == common::TpcnTipoAmbiente::taProducao;
}

bool EnviarDocumento(const std::string& tipo, const std::string& XML, nfecomp::TDAZoNFe& componente,
                     platform::DbQuery& central, std::string& mensagem, bool cancelamento) {
    mensagem.clear();
    try {
        nfecomp::TNotasFiscais& notas = componente.NotasFiscais();
        if (notas.Count() == 0) throw platform::Exception("Nenhuma NFe carregada");
        const nfe::TNFe* nota = &notas.Items(0).NFe();
        const nfe::TInfEventoCollection& eventos = componente.EventoNFe().Evento;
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
        // The check and the insert are one statement, one trip to the server:
        // a row the table holds for the same type, key and issuer leaves it as
        // it is, and no row touched means the document was already there.
        const platform::DbStatement insert =
            platform::DbStatement(
                "INSERT INTO TQXMLNFE (CFICGCXML,CFIDTEXML,CFIARQXML,CFICHVXML,CFICNDXML,CFIVERXML,CFISERXML,"
                "CFINUMXML,CFINCLXML,CFIVALXML,CFIOPEXML,CFITIPXML) SELECT ")
                .Value(SqlTexto(emitente))
                .Sql(",")
                .Value(SqlTexto(platform::FormatDateTime("dd/mm/yyyy hh:nn:ss", data)))
                .Sql(",")
                .Value(SqlTextoBarras(BytesNaSessao(TrocarAspasXML(XML, kGravarXML), central.Connection())))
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
                .Sql(" WHERE NOT EXISTS ( SELECT 1 FROM TQXMLNFE WHERE CFITIPXML = ")
                .Value(SqlTexto(tipo))
                .Sql(" AND CFICHVXML = ")
                .Value(SqlTexto(chave))
                .Sql(" AND CFICGCXML = ")
                .Value(SqlTexto(emitente))
                .Sql(" )");
        return ExecutarSQL(central, insert, texto, false, true, true) && central.RowsAffected() > 0;
    } catch (const std::exception& e) {
        mensagem += (mensagem.empty() ? "" : "\n") + std::string("Erro: ") + MensagemErro(e, TBancoDados::Central);
    }
    central.Close();
    return false;
}

}  // namespace quorlen::app
