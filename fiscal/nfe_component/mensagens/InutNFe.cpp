/*
 * Turns the fields of a voiding request into inutNFe text and fills them again from saved text.
 * GerarXML composes ID from the other fields, and ObterNomeArquivo takes its digits from that ID,
 * so the name is asked for after GerarXML or after a read. LerXML loads the file and hands the
 * text to LerXMLFromString, which fills the request first and then runs a separate TRetInutNFe
 * over the same text for the reply.
 */
#include "fiscal/nfe_component/mensagens/InutNFe.h"

#include "fiscal/common/leitura/LeitorArquivo.h"
#include "fiscal/common/xml/XmlTexto.h"
#include "fiscal/nfe_component/mensagens/LeituraResposta.h"
#include "fiscal/nfe_component/mensagens/NameSpaceNFe.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

using namespace resposta;

namespace {

std::string Zeros(int64_t valor, int largura) { return platform::ZeroPad(std::to_string(valor), largura); }

std::string Elemento(const char* nome, const std::string& valor) {
    return std::string("<") + nome + ">" + valor + "</" + nome + ">";
}

}  // namespace

std::string TinutNFe::GerarXML() {
    std::string emitente = platform::OnlyNumber(CNPJ);
    // Mato Grosso lets a person void numbers by CPF; the identifier still
    // takes fourteen digits.
    const bool porCPF = cUF == 51 && emitente.size() == 11;
    // Three zeros bring the eleven digits of a CPF to the fourteen of a CNPJ: 12345678901 becomes
    // 00012345678901. The CPF element further down still gets the eleven digits.
    const std::string doIdentificador = porCPF ? "000" + emitente : emitente;
    // Padding to four first lets the last two digits be cut from either form of the year: 2024
    // stays "2024" and 24 becomes "0024", and both give "24".
    const std::string ano4 = Zeros(ano, 4);
    // Fixed widths keep the parts apart without separators: 2 + 2 + 14 + 2 + 3 + 9 + 9 makes 41
    // digits after "ID" when each value fits its width.
    ID = "ID" + Zeros(cUF, 2) + ano4.substr(ano4.size() - 2) + doIdentificador + Zeros(modelo, 2) + Zeros(serie, 3) +
         Zeros(nNFIni, 9) + Zeros(nNFFin, 9);
    // The member itself changes, since the ano element below is written from it: 2024 becomes 24.
    // A second call finds 24, leaves it alone and composes the same ID.
    if (ano > 2000) ano -= 2000;

    std::string xml = std::string("<inutNFe xmlns=\"") + NAME_SPACE_NFE + "\" versao=\"" + Versao + "\">";
    xml += "<infInut Id=\"" + ID + "\">";
    xml += Elemento("tpAmb", common::TipoAmbienteParaTexto(tpAmb));
    xml += Elemento("xServ", "INUTILIZAR");
    xml += Elemento("cUF", std::to_string(cUF));
    xml += Elemento("ano", std::to_string(ano));
    xml += porCPF ? Elemento("CPF", emitente) : Elemento("CNPJ", emitente);
    xml += Elemento("mod", std::to_string(modelo));
    xml += Elemento("serie", std::to_string(serie));
    xml += Elemento("nNFIni", std::to_string(nNFIni));
    xml += Elemento("nNFFin", std::to_string(nNFFin));
    xml += Elemento("xJust", common::ConverterEntidadesXml(xJust));
    xml += "</infInut>";
    if (!signature.URI.empty()) {
        // The signature has to write its text before ArquivoFormatoXML is read.
        signature.GerarXML();
        xml += signature.Gerador.ArquivoFormatoXML;
    }
    return xml + "</inutNFe>";
}

bool TinutNFe::LerXML(const std::string& CaminhoArquivo) {
    // Reading the XML already turns its own exceptions into false; this catch is for those raised
    // while the file is loaded.
    try {
        return LerXMLFromString(common::LerArquivoXmlLinhas(CaminhoArquivo));
    } catch (const std::exception&) {
        return false;
    }
}

bool TinutNFe::LerXMLFromString(const std::string& AXML) {
    return LerResposta(AXML, [&](platform::XmlNode pedido) {
        // Stored ahead of the look-ups, so a parsed text is kept even if one of them throws; a
        // text the parser refuses leaves XML as it was.
        XML = AXML;
        // A saved procInutNFe wraps the request, so the look-ups move down to its inutNFe. Versao
        // comes from the wrapper only; a bare inutNFe leaves it unchanged.
        if (platform::LowerCaseAscii(pedido.LocalName()) == "procinutnfe") {
            Versao = Atributo(pedido, "versao");
            pedido = pedido.FindAnyNs("inutNFe");
        }
        const platform::XmlNode grupo = pedido.FindAnyNs("infInut");
        ID = Atributo(grupo, "Id");
        tpAmb = Ambiente(grupo);
        cUF = Inteiro(grupo, "cUF");
        ano = Inteiro(grupo, "ano");
        CNPJ = common::ConteudoCNPJCPF(grupo);
        modelo = Inteiro(grupo, "mod");
        serie = Inteiro(grupo, "serie");
        nNFIni = Inteiro(grupo, "nNFIni");
        nNFFin = Inteiro(grupo, "nNFFin");
        xJust = Texto(grupo, "xJust");
        common::LerAssinatura(common::FilhoDaAssinatura(pedido, "Signature"), signature);

        // A separate object keeps RetInutNFe untouched when no reply can be read; the request
        // alone still counts as a successful read.
        TRetInutNFe retorno;
        retorno.XmlRetorno = AXML;
        if (retorno.LerXml()) {
            // Without an Id in the request part, the reply supplies both the identifier and the
            // environment.
            if (ID.empty()) {
                ID = retorno.Id;
                tpAmb = retorno.tpAmb;
            }
            RetInutNFe.Id = retorno.Id;
            RetInutNFe.tpAmb = retorno.tpAmb;
            RetInutNFe.verAplic = retorno.verAplic;
            RetInutNFe.cStat = retorno.cStat;
            RetInutNFe.xMotivo = retorno.xMotivo;
            RetInutNFe.cUF = retorno.cUF;
            RetInutNFe.xJust = retorno.xJust.empty() ? xJust : retorno.xJust;
            RetInutNFe.ano = retorno.ano;
            RetInutNFe.CNPJ = retorno.CNPJ;
            RetInutNFe.Modelo = retorno.Modelo;
            RetInutNFe.Serie = retorno.Serie;
            RetInutNFe.nNFIni = retorno.nNFIni;
            RetInutNFe.nNFFin = retorno.nNFFin;
            RetInutNFe.dhRecbto = retorno.dhRecbto;
            RetInutNFe.nProt = retorno.nProt;
        }
        return true;
    });
}

std::string TinutNFe::ObterNomeArquivo() const { return platform::OnlyNumber(ID) + "-ped-inu.xml"; }

}  // namespace quorlen::nfecomp
