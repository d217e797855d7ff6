/*
 * Sets up a component that sends its batch, receipt and status calls to one test address, and
 * builds the replies that address gives. A test creates the component with the server's address,
 * loads documents into it, and has the server answer with the reply builders. The protocols made
 * from those documents are passed as text into the batch or receipt reply, so they must be built
 * after the documents have their final key and digest. What the component sent is then cut out of
 * the recorded request for comparison.
 */
#include "tests/nfe_component/webservices/LoteTeste.h"

#include "fiscal/nfe_component/componente/NotaFiscal.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {

namespace {

constexpr const char* kNs = "http://www.portalfiscal.inf.br/nfe";

// Service, 4.00 namespace suffix and 4.00 operation of each service the
// table offers.
struct ServicoTabela {
    const char* nome;
    const char* wsdl;
    const char* operacao;
};
// The first column is the key looked up in the parameters and is spelled "Nfe", while the
// namespace suffix is spelled "NFe"; the two are not interchangeable. For the status service the
// action ends in NFeStatusServico4/nfeStatusServicoNF.
constexpr ServicoTabela kServicos[] = {
    {"NfeAutorizacao", "NFeAutorizacao4", "nfeAutorizacaoLote"},
    {"NfeRetAutorizacao", "NFeRetAutorizacao4", "nfeRetAutorizacaoLote"},
    {"NfeStatusServico", "NFeStatusServico4", "nfeStatusServicoNF"},
};

}  // namespace

// The folder is declared before nfe in the class, so it exists by the time the paths are set from
// it.
ComponenteLote::ComponenteLote(const std::string& url) : pasta(MakeTempDir("quorlen-lote")) {
    ConfigurarA1(nfe.SSL());
    auto& conf = nfe.Configuracoes();
    conf.Arquivos().SetPathSchemas(SchemaPath("nfe_PL_009_V4").string());
    conf.Arquivos().SetPathSalvar(pasta.string());
    conf.Arquivos().PathNFe = pasta.string();
    conf.Arquivos().Salvar = false;
    conf.Geral().Salvar = false;
    conf.Geral().SetIdCSC("000001");
    conf.Geral().SetCSC("0123456789ABCDEF0123456789ABCDEF");
    // The lines are read as those of an INI file, so their order matters: a key belongs to the
    // last section header pushed before it. All four sections name the same WSDL_T and SOAP_T,
    // which are therefore written once, after the loop.
    std::vector<std::string>& params = conf.WebServices().Params;
    for (const char* secao : {"NFe_SP_H", "NFe_SP_P", "NFCe_SP_H", "NFCe_SP_P"}) {
        params.push_back(std::string("[") + secao + "]");
        params.push_back("WSDL=WSDL_T");
        params.push_back("SoapAction=SOAP_T");
        for (const ServicoTabela& s : kServicos) {
            params.push_back(std::string(s.nome) + "_3.10=" + url);
            params.push_back(std::string(s.nome) + "_4.00=" + url);
        }
        // What an NFC-e's QR code is made of.
        params.push_back("URL-QRCode=https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode");
        params.push_back("URL-ConsultaNFCe=https://www.homologacao.nfce.fazenda.sp.gov.br/consulta");
    }
    params.push_back("[WSDL_T]");
    for (const ServicoTabela& s : kServicos) params.push_back(std::string(s.nome) + "_4.00=" + kWsdl + s.wsdl);
    params.push_back("[SOAP_T]");
    for (const ServicoTabela& s : kServicos)
        params.push_back(std::string(s.nome) + "_4.00=" + kWsdl + s.wsdl + "/" + s.operacao);
    // Keeps every line, and marks as handled only those that start with "ERRO: " while TratarErros
    // is set. The flag is read at each line, so a test may switch it between calls. The handler
    // captures this, one reason the class cannot be copied.
    nfe.OnGerarLog = [this](const std::string& linha, bool& Tratado) {
        Log.push_back(linha);
        Tratado = TratarErros && linha.rfind("ERRO: ", 0) == 0;
    };
}

ComponenteLote::~ComponenteLote() { std::filesystem::remove_all(pasta); }

// The same XML is loaded n times and each copy is then altered in place as the last item of the
// list. Numbering restarts at 1 on every call, so a second call repeats the numbers of the first
// unless ajuste changes them. ajuste runs last and may override the issuer, number or environment
// set here.
void ComponenteLote::AdicionarNotas(int n, const std::string& fixture,
                                    const std::function<void(nfecomp::NotaFiscal&)>& ajuste) {
    const std::string xml = ReadFile(FixturePath("nfe/" + fixture));
    for (int i = 1; i <= n; ++i) {
        nfe.NotasFiscais().LoadFromString(xml);
        nfecomp::NotaFiscal& nota = nfe.NotasFiscais().Items(nfe.NotasFiscais().Count() - 1);
        nota.NFe().Emit.CNPJCPF = kCnpjA1;
        nota.NFe().Ide.nNF = i;
        nota.NFe().Ide.tpAmb = nfe.Configuracoes().WebServices().Ambiente;
        if (ajuste) ajuste(nota);
    }
}

// Codes 103 and 104 have their own text; any other reads as a schema rejection. An empty nRec
// leaves infRec out, and the protocol goes in as given, without escaping.
std::string RetEnviNFe(int cStat, const std::string& nRec, const std::string& protocolo) {
    std::string xml = std::string("<retEnviNFe xmlns=\"") + kNs +
                      "\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><cStat>" +
                      std::to_string(cStat) + "</cStat><xMotivo>" +
                      (cStat == 103   ? "Lote recebido com sucesso"
                       : cStat == 104 ? "Lote processado"
                                      : "Rejeição: Falha no Schema XML do lote de NFe") +
                      "</xMotivo><cUF>35</cUF><dhRecbto>2024-03-10T14:30:00-03:00</dhRecbto>";
    if (!nRec.empty()) xml += "<infRec><nRec>" + nRec + "</nRec><tMed>1</tMed></infRec>";
    return xml + protocolo + "</retEnviNFe>";
}

// Every code but 104 reads as still in processing. Unlike in RetEnviNFe, nRec is written even when
// empty.
std::string RetConsReciNFe(int cStat, const std::string& nRec, const std::string& protocolos) {
    return std::string("<retConsReciNFe xmlns=\"") + kNs +
           "\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><nRec>" + nRec + "</nRec><cStat>" +
           std::to_string(cStat) + "</cStat><xMotivo>" + (cStat == 104 ? "Lote processado" : "Lote em processamento") +
           "</xMotivo><cUF>35</cUF><dhRecbto>2024-03-10T14:30:02-03:00</dhRecbto>" + protocolos + "</retConsReciNFe>";
}

// Only code 100 carries a number and a digest; any other reads as a duplicate. The last digit of
// nNF completes a fifteen-digit number, so documents 2 and 12 would share one. The digest is taken
// from the document as it stands, so sign it first.
std::string ProtNFe(const nfecomp::NotaFiscal& nota, int cStat) {
    const bool autorizada = cStat == 100;
    return "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" +
           nota.NumID() + "</chNFe><dhRecbto>2024-03-10T14:30:01-03:00</dhRecbto>" +
           (autorizada ? "<nProt>13524000000000" + std::to_string(nota.NFe().Ide.nNF % 10) + "</nProt><digVal>" +
                             nota.NFe().signature.DigestValue + "</digVal>"
                       : std::string()) +
           "<cStat>" + std::to_string(cStat) + "</cStat><xMotivo>" +
           (autorizada ? "Autorizado o uso da NF-e" : "Rejeição: Duplicidade de NF-e") +
           "</xMotivo></infProt></protNFe>";
}

std::string DadosDoPedido(const RecordedRequest& pedido) {
    const std::string& corpo = pedido.body;
    const size_t corpoSoap = corpo.find("<soap12:Body>");
    // Skips the 13 characters of the opening Body tag, finds the next element and starts after its
    // closing angle bracket. The end is the last closing tag before that of Body. From a Body
    // holding <op><a/></op> the result is <a/>. The request must use the soap12 prefix and hold
    // one element with a separate closing tag.
    const size_t inicio = corpo.find('>', corpo.find('<', corpoSoap + 13)) + 1;
    const size_t fim = corpo.rfind("</", corpo.find("</soap12:Body>") - 1);
    return corpo.substr(inicio, fim - inicio);
}

}  // namespace quorlen::test
