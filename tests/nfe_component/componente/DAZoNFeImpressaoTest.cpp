// The NF-e component and its printout: the link both ways, the set's, the
// note's and the component's print operations, and mailing the event batch
// with its PDF against the SMTP recorder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fiscal/common/DFeException.h"
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "fiscal/nfe_component/componente/NFeException.h"
#include "platform/mail/DAZoMail.h"
#include "tests/nfe_component/componente/DAZoNFeTestSupport.h"
#include "tests/support/MimeMessage.h"
#include "tests/support/SmtpRecorder.h"

namespace quorlen::test {
namespace {

namespace fs = std::filesystem;
using nfecomp::TDAZoDFeDANFeReport;
using nfecomp::TDAZoNFe;

// The smallest document a PDF reader opens: one empty page.
constexpr const char* kPdf =
    "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
    "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 72 72]>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";

// A printout that writes that PDF and records each call: the entry point and
// the document's number, or "todas" for the component's documents.
class TDANFEDeTeste : public TDAZoDFeDANFeReport {
public:
    std::string ClassName() const override { return "TDANFEDeTeste"; }

    // The set's cancelled printing arrives at this same entry point with Cancelada raised, so the
    // flag decides which name is recorded.
    void ImprimirDANFE(nfe::TNFe* ANFe) override { Registrar(Cancelada ? "cancelado" : "danfe", ANFe); }
    void ImprimirDANFEResumido(nfe::TNFe* ANFe) override { Registrar("resumido", ANFe); }
    // Records the call and leaves a real file behind, because mailing a note attaches the file the
    // report wrote.
    void ImprimirDANFEPDF(nfe::TNFe* ANFe) override {
        Registrar("pdf", ANFe);
        GravarPDF("danfe");
    }
    // Writes only to the caller's stream; no file is made and the path of the last PDF stays as it
    // was.
    void ImprimirDANFEPDF(std::ostream& AStream, nfe::TNFe* ANFe) override {
        Registrar("pdf-stream", ANFe);
        AStream << kPdf;
    }
    // Only recorded: unlike the stream variant below, it produces no output, so no test may expect
    // a file from it.
    void ImprimirDANFEResumidoPDF(nfe::TNFe* ANFe) override { Registrar("resumido-pdf", ANFe); }
    void ImprimirDANFEResumidoPDF(std::ostream& AStream, nfe::TNFe* ANFe) override {
        Registrar("resumido-pdf-stream", ANFe);
        AStream << kPdf;
    }
    void ImprimirEVENTO(nfe::TNFe* ANFe) override { Registrar("evento", ANFe); }
    // Uses another file name than the notes' PDF, so an attachment shows which entry point
    // produced it.
    void ImprimirEVENTOPDF(nfe::TNFe* ANFe) override {
        Registrar("evento-pdf", ANFe);
        GravarPDF("evento");
    }
    void ImprimirINUTILIZACAO(nfe::TNFe* ANFe) override { Registrar("inutilizacao", ANFe); }
    void ImprimirINUTILIZACAOPDF(nfe::TNFe* ANFe) override { Registrar("inutilizacao-pdf", ANFe); }

    // Kept in call order and never cleared, so a test compares the full history since the fixture
    // was built.
    std::vector<std::string> chamadas;

private:
    // A null document stands for all the component's documents and is recorded as "todas";
    // otherwise the note's number is used, as in "danfe:123".
    void Registrar(const std::string& entrada, const nfe::TNFe* ANFe) {
        chamadas.push_back(entrada + ":" + (ANFe ? std::to_string(ANFe->Ide.nNF) : "todas"));
    }
    // Plain concatenation: the separator and the ".pdf" have to come from PathPDF() and
    // NomeDocumento(). With the folder "pdf" and the name "danfe" the result ends in
    // pdf/danfe.pdf, which a test below checks.
    void GravarPDF(const std::string& nome) {
        SetNomeDocumento(nome);
        FPArquivoPDF = PathPDF() + NomeDocumento();
        // An ofstream does not create missing folders, so without this the write would fail
        // silently.
        fs::create_directories(PathPDF());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a caller reads or mails it.
        std::ofstream(FPArquivoPDF, std::ios::binary) << kPdf;
    }
};

class DAZoNFeImpressao : public ::testing::Test {
protected:
    // Tests rely on this order: item 0 is the model 55 note, number 123, and item 1 the model 65
    // note, number 1234. The report gets its folder here but is not linked, so each test decides
    // when, or whether, to link it.
    DAZoNFeImpressao() {
        componente_.nfe.NotasFiscais().LoadFromString(Fixture("NFe-55-v400-valida.xml"));
        componente_.nfe.NotasFiscais().LoadFromString(Fixture("NFe-65-v400-escritor.xml"));
        danfe_.SetPathPDF((componente_.pasta / "pdf").string());
    }

    // Called only by the tests that send mail. It points the mailer at the recorder's port on this
    // machine and names the test certificates' authority file before linking it to the component.
    void LigarCorreio() {
        mail_.Host = "127.0.0.1";
        mail_.Port = smtp_.Port();
        mail_.CaFile = TestCertificates().caFile.string();
        mail_.From = "nfe@loja.com.br";
        componente_.nfe.SetMAIL(&mail_);
    }

    // The attachments of the last mail sent, as "name:content", when it is
    // the mail numbered `enviados`.
    std::vector<std::string> Anexos(size_t enviados = 1) const {
        const std::vector<RecordedMail> mails = smtp_.Mails();
        // EXPECT and not ASSERT, because the fatal form returns without a value and cannot be used
        // in a function that returns one. Execution therefore continues after a wrong count, which
        // is why the empty list is handled next.
        EXPECT_EQ(mails.size(), enviados);
        std::vector<std::string> anexos;
        if (mails.empty()) return anexos;
        // Leaves() hands out pointers, so the parsed message is held in a local for the whole
        // loop.
        const MimePart mensagem = mails.back().Message();
        for (const MimePart* parte : mensagem.Leaves()) {
            const std::string nome = parte->Parameter("Content-Disposition", "filename");
            // Parts without a file name, such as the text of the mail, are not attachments and are
            // passed over.
            if (!nome.empty()) anexos.push_back(nome + ":" + parte->body);
        }
        return anexos;
    }

    // Members are destroyed in reverse order: the mailer first, then the recorder, the component
    // and last the report. The mailer thus goes while the component may still be linked to it, and
    // the component before its report, so teardown depends on links being dropped from either
    // side.
    TDANFEDeTeste danfe_;
    ComponenteNFe componente_;
    SmtpRecorder smtp_;
    platform::TDAZoMail mail_;
};

TEST(DAZoNFeDANFE, LinkingOneSideLinksTheOtherAndAReplacedPartnerLosesItsLink) {
    TDAZoNFe primeiro;
    TDAZoNFe segundo;
    TDAZoDFeDANFeReport a;
    TDAZoDFeDANFeReport b;

    // Linked from the report's side; the component must see it without a call of its own.
    a.SetDAZoNFe(&primeiro);
    EXPECT_EQ(primeiro.DANFE(), &a);
    // A report serves one component at a time, so linking it to segundo has to take it away from
    // primeiro as well.
    segundo.SetDANFE(&a);
    EXPECT_EQ(a.DAZoNFe(), &segundo);
    EXPECT_EQ(primeiro.DANFE(), nullptr);

    // Now the report is replaced instead: a must forget segundo, not only be forgotten by it.
    segundo.SetDANFE(&b);
    EXPECT_EQ(b.DAZoNFe(), &segundo);
    EXPECT_EQ(a.DAZoNFe(), nullptr);
    // Unlinking with null from the report's side also empties the component's side.
    b.SetDAZoNFe(nullptr);
    EXPECT_EQ(segundo.DANFE(), nullptr);
}

TEST(DAZoNFeDANFE, OnlyAnNFeComponentCanBeLinked) {
    TDAZoNFe nfe;
    TDAZoDFeDANFeReport danfe;
    danfe.SetDAZoNFe(&nfe);
    platform::TDAZoMail mail;
    nfecomp::TDAZoDFe outroDFe;
    // The second wrong partner is the base class of components, the nearest miss: being a DF-e
    // component is not enough.
    for (platform::TDAZoComponent* errado : std::vector<platform::TDAZoComponent*>{&mail, &outroDFe}) {
        EXPECT_THROW(danfe.SetDAZoNFe(errado), nfecomp::EDAZoNFeException);
        EXPECT_EQ(Mensagem([&] { danfe.SetDAZoNFe(errado); }), "DAZoDANFE.NFE deve ser do tipo TDAZoNFe");
    }
    // A refused partner must leave the earlier link untouched in both directions.
    EXPECT_EQ(danfe.DAZoNFe(), &nfe);
    EXPECT_EQ(nfe.DANFE(), &danfe);
}

// Under AddressSanitizer a link left behind shows as a use after free when
// the survivor is used or destroyed.
TEST(DAZoNFeDANFE, WhicheverSideGoesFirstTheOtherForgetsIt) {
    auto danfe = std::make_unique<TDAZoDFeDANFeReport>();
    {
        // Ends with the block, so here the component goes first and the report survives.
        TDAZoNFe nfe;
        danfe->SetDAZoNFe(&nfe);
    }
    EXPECT_EQ(danfe->DAZoNFe(), nullptr);
    EXPECT_EQ(danfe->CaractereQuebraDeLinha(), "|");

    auto nfe = std::make_unique<TDAZoNFe>();
    nfe->SetDANFE(danfe.get());
    // The reverse order: the report goes first, and printing must then fail just as if none had
    // ever been linked.
    danfe.reset();
    EXPECT_EQ(nfe->DANFE(), nullptr);
    EXPECT_EQ(Mensagem([&] { nfe->NotasFiscais().Imprimir(); }), "Componente DANFE não associado.");
    TDAZoDFeDANFeReport outro;
    nfe->SetDANFE(&outro);
    nfe.reset();
    EXPECT_EQ(outro.DAZoNFe(), nullptr);
}

TEST_F(DAZoNFeImpressao, WithoutAReportNothingPrintsAndEachCallerSaysSo) {
    nfecomp::TNotasFiscais& notas = componente_.nfe.NotasFiscais();
    std::stringstream saida;
    // All seven operations of the set must fail alike, including those that write into a stream.
    const std::vector<std::function<void()>> doConjunto = {
        [&] { notas.Imprimir(); },
        [&] { notas.ImprimirCancelado(); },
        [&] { notas.ImprimirResumido(); },
        [&] { notas.ImprimirPDF(); },
        [&] { notas.ImprimirPDF(saida); },
        [&] { notas.ImprimirResumidoPDF(); },
        [&] { notas.ImprimirResumidoPDF(saida); },
    };
    for (const auto& imprimir : doConjunto) {
        EXPECT_THROW(imprimir(), nfecomp::EDAZoNFeException);
        EXPECT_EQ(Mensagem(imprimir), "Componente DANFE não associado.");
    }
    // The wording depends on the caller and is compared exactly: the set says DANFE, a single note
    // says DANFe, and after the switch to moNFCe it says DANFCe.
    EXPECT_EQ(Mensagem([&] { notas.Items(0).Imprimir(); }), "Componente DANFe não associado.");
    componente_.nfe.Configuracoes().Geral().SetModeloDF(nfe::TpcnModeloDF::moNFCe);
    EXPECT_EQ(Mensagem([&] { notas.Items(1).ImprimirPDF(); }), "Componente DANFCe não associado.");
    EXPECT_EQ(Mensagem([&] { notas.Items(1).ImprimirPDF(saida); }), "Componente DANFCe não associado.");

    std::vector<std::string> log;
    // The handler leaves the flag alone, so each refusal is logged and still raised.
    componente_.nfe.OnGerarLog = [&](const std::string& linha, bool&) { log.push_back(linha); };
    const std::vector<std::function<void()>> doComponente = {
        [&] { componente_.nfe.ImprimirEvento(); },
        [&] { componente_.nfe.ImprimirEventoPDF(); },
        [&] { componente_.nfe.ImprimirInutilizacao(); },
        [&] { componente_.nfe.ImprimirInutilizacaoPDF(); },
    };
    // Each operation runs twice, once for the exception type and once for the text. Four
    // operations therefore leave the 8 log lines expected below.
    for (const auto& imprimir : doComponente) {
        EXPECT_THROW(imprimir(), common::EDAZoDFeException);
        EXPECT_EQ(Mensagem(imprimir), "Componente DANFE não associado.");
    }
    EXPECT_EQ(log.size(), 8u);
    EXPECT_EQ(log.front(), "ERRO: Componente DANFE não associado.");

    // Once a handler takes the refusal, the operation must simply return and not go on to use the
    // absent report.
    componente_.nfe.OnGerarLog = [](const std::string&, bool& Tratado) { Tratado = true; };
    for (const auto& imprimir : doComponente) EXPECT_NO_THROW(imprimir());
}

TEST_F(DAZoNFeImpressao, TheSetPrintsAllItsDocumentsAndANotePrintsItself) {
    componente_.nfe.SetDANFE(&danfe_);
    nfecomp::TNotasFiscais& notas = componente_.nfe.NotasFiscais();
    std::stringstream saida;
    notas.Imprimir();
    notas.ImprimirCancelado();
    notas.ImprimirResumido();
    notas.ImprimirResumidoPDF();
    notas.ImprimirResumidoPDF(saida);
    notas.ImprimirPDF(saida);
    // A note passes itself to the report, so its number is recorded where the set's calls record
    // "todas".
    EXPECT_TRUE(notas.Items(0).Imprimir());
    EXPECT_TRUE(notas.Items(1).ImprimirPDF());
    EXPECT_EQ(danfe_.chamadas,
              (std::vector<std::string>{"danfe:todas", "cancelado:todas", "resumido:todas", "resumido-pdf:todas",
                                        "resumido-pdf-stream:todas", "pdf-stream:todas", "danfe:123", "pdf:1234"}));
    // The flag raised for the cancelled printing must be lowered again; otherwise the later call
    // for note 123 would have been recorded as "cancelado:123".
    EXPECT_FALSE(danfe_.Cancelada);
    // Item 1's PDF is the only call above that writes a file, so the path and content are its own.
    EXPECT_EQ(ReadFile(danfe_.ArquivoPDF()), kPdf);
    EXPECT_EQ(danfe_.ArquivoPDF(), (componente_.pasta / "pdf" / "danfe.pdf").string());
}

TEST_F(DAZoNFeImpressao, ANotePrintedIntoAStreamReplacesWhatTheStreamHeld) {
    componente_.nfe.SetDANFE(&danfe_);
    std::stringstream saida;
    // Leftover text makes the exact comparison below fail if the PDF were merely appended.
    saida << "conteúdo antigo que não pode sobrar";
    EXPECT_TRUE(componente_.nfe.NotasFiscais().Items(0).ImprimirPDF(saida));
    EXPECT_EQ(saida.str(), kPdf);
    EXPECT_EQ(danfe_.chamadas, std::vector<std::string>{"pdf-stream:123"});
}

TEST_F(DAZoNFeImpressao, ANewNoteTakesThePrintLayoutOfTheLinkedReport) {
    // With no report linked, the new note keeps the enumeration's zero value.
    EXPECT_EQ(componente_.nfe.NotasFiscais().Add().NFe().Ide.tpImp, common::TpcnTipoImpressao{});
    // The layout is chosen before linking, so the later note has to read it from the report when
    // it is added, not from a change notice.
    danfe_.SetTipoDANFE(common::TpcnTipoImpressao::tiPaisagem);
    danfe_.SetDAZoNFe(&componente_.nfe);
    EXPECT_EQ(componente_.nfe.NotasFiscais().Add().NFe().Ide.tpImp, common::TpcnTipoImpressao::tiPaisagem);
}

TEST_F(DAZoNFeImpressao, TheComponentsEventAndVoidingPrintsReachTheReport) {
    componente_.nfe.SetDANFE(&danfe_);
    // None of these calls names a document, so the report receives null and records "todas" each
    // time.
    componente_.nfe.ImprimirEvento();
    componente_.nfe.ImprimirEventoPDF();
    componente_.nfe.ImprimirInutilizacao();
    componente_.nfe.ImprimirInutilizacaoPDF();
    EXPECT_EQ(danfe_.chamadas, (std::vector<std::string>{"evento:todas", "evento-pdf:todas", "inutilizacao:todas",
                                                         "inutilizacao-pdf:todas"}));
}

TEST_F(DAZoNFeImpressao, TheEventBatchIsWrittenIntoTheEmptiedStream) {
    componente_.nfe.EventoNFe().LerXML(FixturePath("nfe/eventos/evento-cce-assinado.xml"));
    std::stringstream lote;
    lote << "sobra de outro lote";
    EXPECT_TRUE(componente_.nfe.GravarStream(lote));
    // Checked first because two empty strings would also pass the comparison that follows.
    EXPECT_FALSE(componente_.nfe.EventoNFe().XmlEnvio.empty());
    // Exact equality shows both that the earlier text is gone and that the stream holds the same
    // XML the batch keeps.
    EXPECT_EQ(lote.str(), componente_.nfe.EventoNFe().XmlEnvio);
    EXPECT_NE(lote.str().find("<envEvento"), std::string::npos);
}

TEST_F(DAZoNFeImpressao, TheEventBatchIsMailedWithItsPdfAndTheGivenFiles) {
    LigarCorreio();
    componente_.nfe.SetDANFE(&danfe_);
    componente_.nfe.EventoNFe().LerXML(FixturePath("nfe/eventos/evento-cce-assinado.xml"));
    const fs::path anexo = componente_.pasta / "carta.txt";
    { std::ofstream(anexo, std::ios::binary) << "carta ao cliente"; }

    componente_.nfe.EnviarEmailEvento("cliente@exemplo.com.br", "Carta de correção", {"<p>Segue.</p>"}, {},
                                      {anexo.string()});

    const nfe::TInfEvento& evento = componente_.nfe.EventoNFe().Evento.Items(0).InfEvento;
    // Stops the test unless the id starts with "ID" and the event code, since the expected file
    // name is made by cutting off those first two letters.
    ASSERT_EQ(evento.id.substr(0, 8), "ID110110");
    // The order is part of the check: the batch's XML, then the caller's files, then the report's
    // PDF. The XML attachment must match XmlEnvio byte for byte.
    EXPECT_EQ(Anexos(), (std::vector<std::string>{
                            evento.id.substr(2) + "-procEventoNFe.xml:" + componente_.nfe.EventoNFe().XmlEnvio,
                            "carta.txt:carta ao cliente", std::string("evento.pdf:") + kPdf}));
    EXPECT_EQ(danfe_.chamadas, std::vector<std::string>{"evento-pdf:todas"});
    // The component must be back to idle once the mail has gone out.
    EXPECT_EQ(componente_.nfe.Status(), nfe::TStatusDAZoNFe::stIdle);
}

TEST_F(DAZoNFeImpressao, AnEventBatchWithoutEventsOrReportIsNotMailed) {
    LigarCorreio();
    std::vector<std::string> log;
    componente_.nfe.OnGerarLog = [&](const std::string& linha, bool&) { log.push_back(linha); };
    // No report is linked either, so this message shows that the empty batch is noticed before the
    // missing report.
    EXPECT_EQ(Mensagem([&] { componente_.nfe.EnviarEmailEvento("cliente@exemplo.com.br", "Evento"); }),
              "Nenhum Evento adicionado ao Lote");
    componente_.nfe.EventoNFe().LerXML(FixturePath("nfe/eventos/evento-cce-assinado.xml"));
    EXPECT_EQ(Mensagem([&] { componente_.nfe.EnviarEmailEvento("cliente@exemplo.com.br", "Evento"); }),
              "Componente DANFE não associado.");

    componente_.nfe.OnGerarLog = [&](const std::string& linha, bool& Tratado) {
        log.push_back(linha);
        Tratado = true;
    };
    // A refusal that is taken must still end the operation: the third log line appears, yet the
    // recorder stays empty.
    EXPECT_NO_THROW(componente_.nfe.EnviarEmailEvento("cliente@exemplo.com.br", "Evento"));
    EXPECT_EQ(log, (std::vector<std::string>{"ERRO: Nenhum Evento adicionado ao Lote",
                                             "ERRO: Componente DANFE não associado.",
                                             "ERRO: Componente DANFE não associado."}));
    EXPECT_TRUE(smtp_.Mails().empty());
}

TEST_F(DAZoNFeImpressao, ANoteMailedWithItsPdfCarriesTheReportsFile) {
    LigarCorreio();
    nfecomp::NotaFiscal& nota = componente_.nfe.NotasFiscais().Items(0);
    // The last argument asks for the PDF. Without a report that is no error, unlike in the event
    // batch's mail, and the XML is sent alone.
    nota.EnviarEmail("cliente@exemplo.com.br", "Sua nota", {}, true);
    EXPECT_EQ(Anexos(), std::vector<std::string>{nota.NumID() + "-nfe.xml:" + nota.XMLOriginal()})
        << "without a report the note goes alone";

    componente_.nfe.SetDANFE(&danfe_);
    nota.EnviarEmail("cliente@exemplo.com.br", "Sua nota", {}, true);
    // The recorder still holds the first mail, so two are expected and the attachments are read
    // from the newer one.
    EXPECT_EQ(Anexos(2), (std::vector<std::string>{nota.NumID() + "-nfe.xml:" + nota.XMLOriginal(),
                                                   std::string("danfe.pdf:") + kPdf}));
    // A single entry, since the first mailing had no report to call; the note passed itself, hence
    // its number.
    EXPECT_EQ(danfe_.chamadas, std::vector<std::string>{"pdf:123"});
}

}  // namespace
}  // namespace quorlen::test
