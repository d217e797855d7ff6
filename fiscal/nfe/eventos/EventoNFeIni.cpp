/*
 * Fills the event list from an INI text or file, one event for each section EVENTO001, EVENTO002
 * and so on. LerFromIni reads the header fields, hands the section to LerEPEC or LerTextosEvento,
 * and last to LerPorTipo for what the event's kind adds; that last step may replace values stored
 * earlier, so the order counts. Repeated groups go through LerFamilia. Their sections, like DEST,
 * carry no event number, so the events of one text share them.
 */
#include "fiscal/nfe/eventos/ConversaoEventoNFe.h"
#include "fiscal/nfe/eventos/EventoNFe.h"
#include "platform/IniFile.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::nfe {
namespace {

using common::TpcnTpEvento;
using platform::IniFile;

// Secao("itemPedido", 2, 3) names the section itemPedido002; the width has to match the one the
// INI text uses, or the section is not found.
std::string Secao(const char* nome, int numero, int digitos) { return nome + platform::IntToStrZero(numero, digitos); }

// A code read through its converter; the success flag is not looked at.
template <typename E>
E Codigo(E (*conversor)(bool&, std::string_view), const IniFile& ini, const std::string& secao, const char* chave,
         const char* padrao = "") {
    // A missing key reaches the converter as padrao, so a default is given as the code's text
    // ("1", "01") and not as an enum value.
    bool ok = false;
    return conversor(ok, ini.ReadString(secao, chave, padrao));
}

Currency Decimal(const IniFile& ini, const std::string& secao, const char* chave) {
    return Currency::FromDouble(ini.ReadFloat(secao, chave, 0));
}

// Numbered sub-sections are read from 1 until the stop key holds no digit.
template <typename Ler>
void LerFamilia(const IniFile& ini, const char* nome, int digitos, const char* chaveFim, Ler ler) {
    for (int m = 1;; ++m) {
        const std::string secao = Secao(nome, m, digitos);
        // A missing key comes back as FIM, which holds no digit, so a missing section ends the
        // loop just as an empty key does. A gap ends it too: with sections 001 and 003, only 001
        // is read. A value of 0 holds a digit and goes on.
        if (platform::OnlyNumber(ini.ReadString(secao, chaveFim, "FIM")).empty()) return;
        ler(secao);
    }
}

void LerEPEC(const IniFile& ini, const std::string& s, TDetEvento& d) {
    d.tpAutor = Codigo(TextoParaTipoAutor, ini, s, "tpAutor", "1");
    d.dhEmi = ini.ReadDateTime(s, "dhEmi", 0);
    d.tpNF = Codigo(common::TextoParaTipoNFe, ini, s, "tpNF", "1");
    d.IE = ini.ReadString(s, "IE", "");
    d.dest.UF = ini.ReadString("DEST", "DestUF", "");
    d.dest.CNPJCPF = ini.ReadString("DEST", "DestCNPJCPF", "");
    d.dest.IE = ini.ReadString("DEST", "DestIE", "");
    d.vNF = Decimal(ini, s, "vNF");
    d.vICMS = Decimal(ini, s, "vICMS");
    d.vST = Decimal(ini, s, "vST");
}

void LerTextosEvento(const IniFile& ini, const std::string& s, TDetEvento& d) {
    d.xCorrecao = ini.ReadString(s, "xCorrecao", "");
    d.DefinirxCondUso(ini.ReadString(s, "xCondUso", ""));
    d.nProt = ini.ReadString(s, "nProt", "");
    d.xJust = ini.ReadString(s, "xJust", "");
    d.chNFeRef = ini.ReadString(s, "chNFeRef", "");
    d.nProtEvento = ini.ReadString(s, "nProtEvento", "");
}

// Called only for a section whose vPag holds a digit. A missing tPag becomes the code 01, while
// indPag and tBand hand an empty text to their converters.
void LerDetPag(const IniFile& ini, const std::string& p, TdetPagCollectionItem& pag) {
    pag.indPag = Codigo(TextoParaIndicadorPagamento, ini, p, "indPag");
    pag.tPag = Codigo(TextoParaFormaPagamento, ini, p, "tPag", "01");
    pag.xPag = ini.ReadString(p, "xPag", "");
    pag.vPag = Decimal(ini, p, "vPag");
    pag.dPag = ini.ReadDateTime(p, "dPag", 0);
    pag.CNPJPag = ini.ReadString(p, "CNPJPag", "");
    pag.UFPag = ini.ReadString(p, "UFPag", "");
    pag.CNPJIF = ini.ReadString(p, "CNPJIF", "");
    pag.tBand = Codigo(TextoParaBandeiraCartao, ini, p, "tBand");
    pag.cAut = ini.ReadString(p, "cAut", "");
    pag.CNPJReceb = ini.ReadString(p, "CNPJReceb", "");
    pag.UFReceb = ini.ReadString(p, "UFReceb", "");
}

// Runs once the fields common to the events are in d, so a key read again here wins over the
// earlier value.
void LerPorTipo(const IniFile& ini, const std::string& s, TpcnTpEvento tipo, TDetEvento& d) {
    switch (tipo) {
        case TpcnTpEvento::tePedProrrog1:
        case TpcnTpEvento::tePedProrrog2:
            LerFamilia(ini, "itemPedido", 3, "qtdeItem", [&](const std::string& sub) {
                TitemPedidoCollectionItem& item = d.itemPedido->New();
                item.numItem = ini.ReadInteger(sub, "numItem", 0);
                item.qtdeItem = Currency::FromDouble(platform::StrToFloat(ini.ReadString(sub, "qtdeItem", "")));
            });
            break;
        case TpcnTpEvento::teCanPedProrrog1:
        case TpcnTpEvento::teCanPedProrrog2:
            d.idPedidoCancelado = ini.ReadString(s, "idPedidoCancelado", "");
            break;
        case TpcnTpEvento::teComprEntregaNFe:
            d.tpAutor = Codigo(TextoParaTipoAutor, ini, s, "tpAutor", "1");
            d.dhEntrega = ini.ReadDateTime(s, "dhEntrega", 0);
            d.nDoc = ini.ReadString(s, "nDoc", "");
            d.xNome = ini.ReadString(s, "xNome", "");
            d.latGPS = ini.ReadFloat(s, "latGPS", 0);
            d.longGPS = ini.ReadFloat(s, "longGPS", 0);
            d.hashComprovante = ini.ReadString(s, "hashComprovante", "");
            d.dhHashComprovante = ini.ReadDateTime(s, "dhHashComprovante", 0);
            break;
        case TpcnTpEvento::teCancComprEntregaNFe:
            d.tpAutor = Codigo(TextoParaTipoAutor, ini, s, "tpAutor", "1");
            d.nProtEvento = ini.ReadString(s, "nProtEvento", "");
            break;
        case TpcnTpEvento::teAtorInteressadoNFe:
            d.tpAutor = Codigo(TextoParaTipoAutor, ini, s, "tpAutor", "1");
            d.tpAutorizacao = Codigo(TextoParaAutorizacao, ini, s, "tpAutorizacao");
            LerFamilia(ini, "autXML", 2, "CNPJCPF", [&](const std::string& sub) {
                // Only the digits are kept, so a punctuated number is stored bare: 12.345 becomes
                // 12345.
                d.autXML->New().CNPJCPF = platform::OnlyNumber(ini.ReadString(sub, "CNPJCPF", ""));
            });
            break;
        case TpcnTpEvento::teInsucessoEntregaNFe:
            // LerFromIni has read this key with 0 as its default; reading it again makes a missing
            // key 92 for this kind of event.
            d.cOrgaoAutor = ini.ReadInteger(s, "cOrgaoAutor", 92);
            d.dhTentativaEntrega = ini.ReadDateTime(s, "dhTentativaEntrega", 0);
            d.nTentativa = ini.ReadInteger(s, "nTentativa", 1);
            d.tpMotivo = Codigo(TextoParatpMotivo, ini, s, "tpMotivo", "1");
            d.xJustMotivo = ini.ReadString(s, "xJustMotivo", "");
            d.latGPS = ini.ReadFloat(s, "latGPS", 0);
            d.longGPS = ini.ReadFloat(s, "longGPS", 0);
            d.hashTentativaEntrega = ini.ReadString(s, "hashTentativaEntrega", "");
            d.dhHashTentativaEntrega = ini.ReadDateTime(s, "dhHashTentativaEntrega", 0);
            d.UF = ini.ReadString(s, "UF", "");
            break;
        case TpcnTpEvento::teCancInsucessoEntregaNFe:
            d.cOrgaoAutor = ini.ReadInteger(s, "cOrgaoAutor", 92);
            d.nProtEvento = ini.ReadString(s, "nProtEvento", "");
            break;
        case TpcnTpEvento::teConcFinanceira:
            LerFamilia(ini, "detPag", 3, "vPag", [&](const std::string& sub) { LerDetPag(ini, sub, d.detPag->New()); });
            break;
        case TpcnTpEvento::teCancConcFinanceira:
            d.nProtEvento = ini.ReadString(s, "nProtEvento", "");
            break;
        default:
            break;
    }
}

}  // namespace

bool TEventoNFe::LerFromIni(const std::string& AIniString, bool CCe) {
    // Clearing comes first, so the events of an earlier call are gone even if the loading below
    // raises.
    Evento.Clear();
    IniFile ini;
    platform::CarregarIniDeTextoOuArquivo(ini, AIniString);
    // The batch number is looked up in EVENTO, then in CCE, then taken as 0; a text that is no
    // integer also gives 0.
    idLote = platform::StrToInt64Def(ini.ReadString("EVENTO", "idLote", ini.ReadString("CCE", "idLote", "0")), 0);

    for (int n = 1;; ++n) {
        const std::string s = Secao("EVENTO", n, 3);
        const std::string chNFe = ini.ReadString(s, "chNFe", "FIM");
        // The check stands before New, so the section that ends the list leaves no blank event
        // behind.
        if (chNFe.empty() || chNFe == "FIM") break;

        TInfEvento& ev = Evento.New().InfEvento;
        TDetEvento& d = ev.detEvento;
        ev.chNFe = chNFe;
        ev.cOrgao = ini.ReadInteger(s, "cOrgao", 0);
        ev.CNPJ = ini.ReadString(s, "CNPJ", "");
        ev.dhEvento = ini.ReadDateTime(s, "dhEvento", 0);
        // With CCe set, each event is a teCCe and the tpEvento key is not read.
        ev.tpEvento = CCe ? TpcnTpEvento::teCCe : Codigo(TextoParaTpEventoNFe, ini, s, "tpEvento");
        ev.nSeqEvento = ini.ReadInteger(s, "nSeqEvento", 1);
        ev.versaoEvento = ini.ReadString(s, "versaoEvento", "1.00");
        d.cOrgaoAutor = ini.ReadInteger(s, "cOrgaoAutor", 0);
        d.verAplic = ini.ReadString(s, "verAplic", "1.0");
        // The two readers exclude each other: an EPEC event gets no xJust or nProt from the INI,
        // and the other kinds get nothing from DEST.
        if (ev.tpEvento == TpcnTpEvento::teEPECNFe) {
            LerEPEC(ini, s, d);
        } else {
            LerTextosEvento(ini, s, d);
        }
        LerPorTipo(ini, s, ev.tpEvento, d);
    }
    // A text without an event section also gives true, with Evento left empty.
    return true;
}

}  // namespace quorlen::nfe
