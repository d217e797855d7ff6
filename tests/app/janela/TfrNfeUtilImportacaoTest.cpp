#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "app/janela/WidgetsFormulario.h"
#include "app/loja/TorLibXE_Fiscal.h"
#include "platform/CodePage.h"
#include "platform/Text.h"
#include "platform/db/DbQuery.h"
#include "tests/app/janela/GradeJanelaFixture.h"
#include "tests/app/loja/EstacaoAnexo.h"
#include "tests/support/ProcessGuards.h"

namespace quorlen::test {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

std::string Numero9(int numero) {
    std::string texto = std::to_string(numero);
    return std::string(9 - texto.size(), '0') + texto;
}

std::string Chave(const char* modelo, int numero) {
    return std::string("352403") + "11222333000181" + modelo + "001" + Numero9(numero) + "1123456780";
}

// A hand-written NF-e (model 55) or NFC-e (65) of 28.60, series 1, with its
// protocol unless it has none.
struct Documento {
    const char* modelo = "55";
    int numero = 1;
    const char* dhEmi = "2024-03-05T10:20:30-03:00";
    bool protocolo = true;
};

std::string XmlDe(const Documento& d) {
    const std::string chave = Chave(d.modelo, d.numero);
    const std::string nfe = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe" +
                            chave + "\"><ide><cUF>35</cUF><mod>" + d.modelo + "</mod><serie>1</serie><nNF>" +
                            std::to_string(d.numero) + "</nNF><dhEmi>" + d.dhEmi +
                            "</dhEmi><tpAmb>1</tpAmb><verProc>Quorlen 1.22</verProc></ide><emit><CNPJ>"
                            "11222333000181</CNPJ><xNome>LOJA DE TESTE</xNome></emit><total><ICMSTot><vNF>28.60"
                            "</vNF></ICMSTot></total></infNFe></NFe>";
    if (!d.protocolo) return nfe;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nfeProc versao=\"4.00\" "
           "xmlns=\"http://www.portalfiscal.inf.br/nfe\">" +
           nfe + "<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><chNFe>" + chave +
           "</chNFe><dhRecbto>2024-03-05T10:21:00-03:00</dhRecbto><nProt>135240000012345</nProt><cStat>100</cStat>"
           "</infProt></protNFe></nfeProc>\n";
}

// The registered cancellation of the document with that key.
std::string Cancelamento(const std::string& chave) {
    return "<procEventoNFe versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><evento versao=\"1.00\">"
           "<infEvento Id=\"ID110111" +
           chave + "01\"><cOrgao>35</cOrgao><tpAmb>1</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>" + chave +
           "</chNFe><dhEvento>2024-03-06T09:10:11-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>1"
           "</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Cancelamento</descEvento>"
           "<nProt>135240000012345</nProt><xJust>Venda desfeita pelo cliente</xJust></detEvento></infEvento>"
           "</evento><retEvento versao=\"1.00\"><infEvento><tpAmb>1</tpAmb><cStat>135</cStat><xMotivo>Evento "
           "registrado e vinculado a NF-e</xMotivo><chNFe>" +
           chave +
           "</chNFe><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2024-03-06T09:10:15-03:00"
           "</dhRegEvento><nProt>135240000099999</nProt></infEvento></retEvento></procEventoNFe>";
}

class TfrNfeUtilImportacaoTest : public GradeJanelaFixture {
protected:
    void SetUp() override {
        GradeJanelaFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The process's current folder moves to the source folder during a run.
        pastaAtual_ = std::make_unique<CurrentFolderGuard>(fs::current_path());
        origem_ = dir_ / "eventos de marco";
        destino_ = dir_ / "emissor";
        fs::create_directories(origem_);
        janela_->PausaImportacao = std::chrono::milliseconds(0);
        Escrever("edDirOrigemXML", origem_.string());
        Escrever("edDirDestinoXML", destino_.string());
    }
    void TearDown() override {
        pastaAtual_.reset();
        GradeJanelaFixture::TearDown();
    }

    void Gravar(const std::string& nome, const std::string& texto) {
        std::ofstream(origem_ / nome, std::ios::binary) << texto;
    }
    // A closing (FCO) or order (PED) of 28.60 with the NFC-e number.
    void Operacao(const char* origem, int codigo, int numero, const char* status) {
        const std::string o = origem;
        RunSql("INSERT INTO TQ" + o + "CFI ( CFICOD" + o + ", CFINLJ" + o + ", CFIVAL" + o + ", CFISTA" + o +
               ", CFITCF" + o + ", CFINCF" + o + ", CFINSE" + o + " ) VALUES ( " + std::to_string(codigo) +
               ", 1, 28.60, '" + status + "', 'NFC', " + std::to_string(numero) + ", '1' )");
    }
    std::string Valor(const std::string& sql) {
        platform::DbConnection conexao(Settings());
        conexao.Connect();
        platform::DbQuery consulta(conexao);
        consulta.Open(platform::DbStatement(sql));
        return consulta.IsEmpty() ? std::string() : consulta.Fields(0).AsString();
    }
    // The box's lines, each after its colour: "R " red, "B " blue, "  " black.
    Strings LinhasDoLog() {
        Strings linhas;
        const QTextDocument* doc = Componente<QTextEdit>("memLOGImpXML")->document();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            if (b.text().isEmpty()) continue;
            const QColor cor = b.begin().fragment().charFormat().foreground().color();
            const char* marca = cor == QColor(255, 0, 0) ? "R " : cor == QColor(0, 0, 255) ? "B " : "  ";
            linhas.push_back(marca + b.text().toStdString());
        }
        return linhas;
    }
    Strings ArquivosDeLog() {
        Strings nomes;
        if (!fs::exists(origem_ / "LOGs")) return nomes;
        for (const auto& e : fs::directory_iterator(origem_ / "LOGs")) nomes.push_back(e.path().string());
        return nomes;
    }
    std::string Progresso() { return janela_->statusBar()->findChild<QLabel*>()->text().toStdString(); }
    void Importar() {
        dialogs_.shown.clear();
        Clicar("btImpXML");
    }
    std::string Caminho(const std::string& nome) { return (origem_ / nome).string(); }
    // Orders of 5 March 2024 (28.60, "Reser") carrying the NFC-e of their own
    // code, from 1 to the count.
    void Pedidos(int quantos) {
        RunSql(
            "INSERT INTO TQPEDCFI ( CFICODPED, CFINLJPED, CFIDTEPED, CFIVALPED, CFITPNPED, CFISTAPED, CFITCFPED, "
            "CFINCFPED, CFINSEPED ) SELECT n, 1, '2024-03-05', 28.60, '', 'Reser', 'NFC', n, '1' FROM "
            "generate_series( 1, " +
            std::to_string(quantos) + " ) n");
    }
    // What another workstation does, done once, at the first turn of the
    // window's event loop after the import's first statement: during the
    // pause between the look-up of the first document it attaches and its
    // attach.
    void DepoisDaLocalizacao(std::function<void()> acao) {
        const std::string sessao =
            "SELECT query FROM pg_stat_activity WHERE pid = " + std::to_string(janela_->cncDV.ServerProcessId());
        antesDaImportacao_ = Valor(sessao);
        acao_ = std::move(acao);
        volta_ = [this, sessao] {
            if (Valor(sessao) == antesDaImportacao_) {
                QTimer::singleShot(0, janela_.get(), volta_);
                return;
            }
            acao_();
        };
        QTimer::singleShot(0, janela_.get(), volta_);
    }
    // The lines of every log file of the folder's runs.
    Strings LinhasDosLogs(const fs::path& pasta) {
        Strings linhas;
        for (const auto& e : fs::directory_iterator(pasta / "LOGs")) {
            const std::string texto = platform::Windows1252ToUtf8(ReadFile(e.path()));
            for (std::string_view linha : platform::SplitLines(texto)) linhas.emplace_back(linha);
        }
        return linhas;
    }

    std::unique_ptr<CurrentFolderGuard> pastaAtual_;
    fs::path origem_;
    fs::path destino_;
    std::string antesDaImportacao_;
    std::function<void()> acao_;
    std::function<void()> volta_;
};

// Another workstation's window on the same store, its NFC-e grid on the
// orders of March 2024, the last one current.
struct OutraJanela {
    explicit OutraJanela(const fs::path& pasta) : janela(dialogs) {
        janela.PastaExe = pasta.string() + "/";
        janela.findChild<QLineEdit*>("edNFC_DatIni")->setText(QStringLiteral("01/03/2024"));
        janela.findChild<QLineEdit*>("edNFC_DatFim")->setText(QStringLiteral("31/03/2024"));
        Clicar("btConectaBD");
        Clicar("btNFC_Filtrar");
        // What the window said as it opened, before it knew its folder.
        dialogs.shown.clear();
    }
    void Clicar(const char* botao) { janela.findChild<QPushButton*>(botao)->click(); }
    // The file picked in the open dialog and the attach button clicked.
    void Anexar(const char* botao, const std::string& arquivo) {
        dialogs.files.push_back(arquivo);
        Clicar(botao);
    }
    ScriptedDialogs dialogs;
    app::TfrNfeUtil janela;
};

TEST_F(TfrNfeUtilImportacaoTest, AFolderOfDocumentsAndEventsIsAttachedCopiedAndLogged) {
    PeriodoMarco2024();
    RunSql(
        "INSERT INTO TQNOTCFI ( CFICODNOT, CFINLJNOT, CFINUMNOT, CFISERNOT, CFIVALNOT, CFIDTENOT, CFISTANOT ) VALUES "
        "( 10, 1, 123, '1', 28.60, '2024-03-05', NULL ), ( 11, 1, 124, '1', 28.60, '2024-03-05', 'Venda' ), "
        "( 20, 1, 456, '1', 28.60, '2024-03-05', 'Cance' ); "
        "INSERT INTO TQNFECFI ( CFICODNFE, CFINLJNFE, CFINUMNFE, CFITIPNFE, CFICHVNFE, CFIXMLNFE ) VALUES "
        "( 20, 1, 456, 'NFE', '" +
        Chave("55", 456) +
        "', '<NFe/>' ); "
        "INSERT INTO TQNFCCFI ( CFITIPNFC, CFIORINFC, CFIOPENFC, CFINLJNFC, CFIXMLNFC ) VALUES "
        "( 'NFC', 'FCO', 31, 1, '<NFe>já anexado</NFe>' )");
    Operacao("FCO", 30, 77, "Cupom");
    Operacao("FCO", 31, 79, "CupCF");
    Operacao("PED", 40, 78, "Reser");
    // The NF-e grid stands on note 11; the import must attach to note 10.
    Clicar("btConectaBD");
    Clicar("btNFE_Filtrar");
    for (int linha = 0; janela_->qryNFE.FieldByName("CFICODNOT").AsInt64() != 11 && linha < 2; ++linha)
        Selecionar("dgNFE", linha);
    ASSERT_EQ(janela_->qryNFE.FieldByName("CFICODNOT").AsInt64(), 11);

    Gravar("10-nfe-123.xml", XmlDe({.numero = 123}));
    Gravar("20-nfce-77.xml", XmlDe({.modelo = "65", .numero = 77}));
    Gravar("30-nfce-78.xml", XmlDe({.modelo = "65", .numero = 78}));
    Gravar("40-nfce-79.xml", XmlDe({.modelo = "65", .numero = 79}));
    Gravar("50-sem-protocolo.xml", XmlDe({.numero = 124, .protocolo = false}));
    Gravar("60-ilegivel.xml", "<NFe><infNFe versao=\"4.00\">sem chave</infNFe></NFe>");
    Gravar("70-nfe-999.xml", XmlDe({.numero = 999}));
    Gravar("80-procEventoNFe.xml", Cancelamento(Chave("55", 456)));
    Gravar("90-evento-chave-curta.xml", Cancelamento("35240311222333000181550010000004561"));
    Gravar("leia-me.txt", "not an XML file");
    fs::create_directories(origem_ / "sub");
    std::ofstream(origem_ / "sub" / "x.xml") << XmlDe({.numero = 124});

    Importar();

    EXPECT_EQ(dialogs_.shown,
              (Strings{"XML anexado com sucesso !", "XML anexado com sucesso !", "Processamento concluído!"}));
    Strings esperado = {
        "  Consultando " + Caminho("10-nfe-123.xml"),
        "  Localizando NF-e 123-1",
        "  Atualizando informações no banco de dados...",
        "  Ok",
        "  Copiando XML",
        "  Consultando " + Caminho("20-nfce-77.xml"),
        "  Localizando NFC-e 77-1",
        "  Atualizando informações no banco de dados...",
        "  Ok",
        "  Copiando XML",
        "  Consultando " + Caminho("30-nfce-78.xml"),
        "  Localizando NFC-e 78-1",
        "  Atualizando informações no banco de dados...",
        "  Ok",
        "  Copiando XML",
        "  Consultando " + Caminho("40-nfce-79.xml"),
        "  Localizando NFC-e 79-1",
        "  Consultando " + Caminho("50-sem-protocolo.xml"),
        "  Consultando " + Caminho("60-ilegivel.xml"),
        "R Erro Não encontrei o atributo: Id",
        "R Erro Não encontrei o atributo: Id",
        "R Erro Não encontrei o atributo: Id",
        "  Consultando " + Caminho("70-nfe-999.xml"),
        "  Localizando NF-e 999-1",
        "R NF-e 999-1 não localiza",
        "  Consultando " + Caminho("80-procEventoNFe.xml"),
        "  Consultando " + Caminho("90-evento-chave-curta.xml"),
        "  Consultando " + Caminho("80-procEventoNFe.xml"),
        "  Localizando NF-e 456-1",
        "  Atualizando informações no banco de dados...",
    };
    for (std::string_view linha : platform::SplitLines(janela_->ScriptAnexo))
        esperado.push_back("B " + std::string(linha));
    for (const char* linha : {"  Ok", "  Copiando XML"}) esperado.push_back(linha);
    esperado.push_back("  Consultando " + Caminho("90-evento-chave-curta.xml"));
    esperado.push_back("R Chave de acesso inválida: '35240311222333000181550010000004561'");
    EXPECT_EQ(LinhasDoLog(), esperado);
    EXPECT_TRUE(janela_->ScriptAnexo.starts_with("BEGIN;\r\nUPDATE TQNFECFI")) << janela_->ScriptAnexo;

    // The rows: note 10 got the NF-e, note 11 nothing; the closing and the
    // order their NFC-e; the record that had its XML kept it.
    EXPECT_EQ(Valor("SELECT CFICODNFE || '|' || CFICHVNFE FROM TQNFECFI WHERE CFINUMNFE = 123"),
              "10|" + Chave("55", 123));
    EXPECT_EQ(Valor("SELECT COALESCE( CFIFLGNOT, 'nulo' ) FROM TQNOTCFI WHERE CFICODNOT = 11"), "nulo");
    EXPECT_EQ(Valor("SELECT CFISTAFCO FROM TQFCOCFI WHERE CFICODFCO = 30"), "CupCF");
    EXPECT_EQ(Valor("SELECT CFISTAPED FROM TQPEDCFI WHERE CFICODPED = 40"), "Venda");
    EXPECT_EQ(Valor("SELECT CFIORINFC || CFIOPENFC || '|' || CFICHVNFC FROM TQNFCCFI WHERE CFIOPENFC = 40"),
              "PED40|" + Chave("65", 78));
    EXPECT_EQ(Valor("SELECT CFIXMLNFC FROM TQNFCCFI WHERE CFIOPENFC = 40"),
              app::TextoArmazenado(XmlDe({.modelo = "65", .numero = 78})).ToUtf8());
    EXPECT_EQ(Valor("SELECT CFIXMLNFC FROM TQNFCCFI WHERE CFIOPENFC = 31"), "<NFe>já anexado</NFe>");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TQNFCCFI"), "3");
    EXPECT_NE(Valor("SELECT CFIXMCNFE FROM TQNFECFI WHERE CFICODNFE = 20"), "");

    // The copies, in the Ferlane layout, byte for byte.
    const Strings copias = {
        "NFe/24-03-05/Enviados/" + Chave("55", 123) + "-nfe.xml",
        "NFCe/24-03-05/Enviados/" + Chave("65", 77) + "-nfe.xml",
        "NFCe/24-03-05/Enviados/" + Chave("65", 78) + "-nfe.xml",
        "NFe/24-03-06/Eventos/110111" + Chave("55", 456) + "01-procEventoNFe.xml",
    };
    Strings achadas;
    for (const auto& e : fs::recursive_directory_iterator(destino_))
        if (e.is_regular_file()) achadas.push_back(fs::relative(e.path(), destino_).generic_string());
    std::sort(achadas.begin(), achadas.end());
    Strings esperadas = copias;
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(achadas, esperadas);
    EXPECT_EQ(ReadFile(destino_ / copias[1]), XmlDe({.modelo = "65", .numero = 77}));

    // The log file holds the box's lines, in the store's code page.
    const Strings arquivos = ArquivosDeLog();
    ASSERT_EQ(arquivos.size(), 1u);
    const std::string nome = fs::path(arquivos[0]).filename().string();
    EXPECT_TRUE(nome.starts_with("quoImpXML_") && nome.ends_with(".log") && nome.size() == 29) << nome;
    const std::string registro = platform::Windows1252ToUtf8(ReadFile(arquivos[0]));
    EXPECT_TRUE(registro.starts_with("Consultando " + Caminho("10-nfe-123.xml") + "\r\nLocalizando NF-e 123-1\r\n"));
    EXPECT_NE(registro.find("\r\nNF-e 999-1 não localiza\r\n"), std::string::npos);
    EXPECT_NE(registro.find("\r\n" + janela_->ScriptAnexo + "\r\nOk\r\n"), std::string::npos);

    EXPECT_EQ(Progresso(), "11 de 11");
    EXPECT_EQ(fs::current_path(), fs::path(origem_));
    EXPECT_TRUE(Componente<QPushButton>("btImpXML")->isEnabled());
    EXPECT_FALSE(Componente<QPushButton>("btCanceImpXML")->isEnabled());
    EXPECT_FALSE(janela_->ProcessoEmAndamento);
}

// The copies are made beside the run, on a thread of their own: a copy that
// fails still has its line right after its "Copiando XML", in the view and
// in the log file, and the files after it are attached and copied as ever.
TEST_F(TfrNfeUtilImportacaoTest, ACopyThatFailsIsLoggedInItsPlaceAndTheRunGoesOn) {
    RunSql(
        "INSERT INTO TQNOTCFI ( CFICODNOT, CFINLJNOT, CFINUMNOT, CFISERNOT, CFIVALNOT, CFIDTENOT, CFISTANOT ) "
        "SELECT n, 1, n, '1', 28.60, '2024-03-05', 'Venda' FROM generate_series( 201, 203 ) n");
    const fs::path enviados = destino_ / "NFe" / "24-03-05" / "Enviados";
    // A folder where the copy of the second note would go: the copy fails.
    const fs::path bloqueada = enviados / (Chave("55", 202) + "-nfe.xml");
    fs::create_directories(bloqueada);
    Strings esperado;
    for (int numero = 201; numero <= 203; ++numero) {
        const std::string nome = "nfe-" + std::to_string(numero) + ".xml";
        Gravar(nome, XmlDe({.numero = numero}));
        for (const std::string& linha :
             {"  Consultando " + Caminho(nome), "  Localizando NF-e " + std::to_string(numero) + "-1",
              std::string("  Atualizando informações no banco de dados..."), std::string("  Ok"),
              std::string("  Copiando XML")})
            esperado.push_back(linha);
        if (numero == 202) esperado.push_back("R Erro ao copiar o XML para " + bloqueada.string());
    }

    Importar();

    EXPECT_EQ(LinhasDoLog(), esperado);
    const Strings arquivos = ArquivosDeLog();
    ASSERT_EQ(arquivos.size(), 1u);
    std::string registro;
    for (const std::string& linha : esperado) registro += linha.substr(2) + "\r\n";
    EXPECT_EQ(platform::Windows1252ToUtf8(ReadFile(arquivos[0])), registro);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TQNFECFI WHERE CFINUMNFE BETWEEN 201 AND 203"), "3");
    for (int numero : {201, 203})
        EXPECT_EQ(ReadFile(enviados / (Chave("55", numero) + "-nfe.xml")), XmlDe({.numero = numero})) << numero;
    EXPECT_EQ(dialogs_.shown.size(), 4u);
}

// The next file is read while an attach runs, yet told only after it: a
// COMMIT the store refuses is reported where it was, before anything of the
// next file, and a next file that will not load has its errors after that.
TEST_F(TfrNfeUtilImportacaoTest, ACommitRefusedAmongGoodOnesIsToldBeforeTheNextFileAndNothingOfItIsLost) {
    RunSql(
        "INSERT INTO TQNOTCFI ( CFICODNOT, CFINLJNOT, CFINUMNOT, CFISERNOT, CFIVALNOT, CFIDTENOT, CFISTANOT ) "
        "SELECT n, 1, n, '1', 28.60, '2024-03-05', 'Venda' FROM generate_series( 301, 305 ) n");
    RunSql(
        "CREATE FUNCTION RECUSAR_302() RETURNS TRIGGER LANGUAGE plpgsql AS $$ BEGIN IF NEW.CFINUMNFE = 302 THEN "
        "RAISE EXCEPTION 'registro 302 recusado'; END IF; RETURN NULL; END $$; "
        "CREATE CONSTRAINT TRIGGER RECUSAR_302 AFTER INSERT ON TQNFECFI DEFERRABLE INITIALLY DEFERRED FOR EACH "
        "ROW EXECUTE FUNCTION RECUSAR_302()");
    const auto anexado = [this](int numero) {
        const std::string nome = "nfe-" + std::to_string(numero) + ".xml";
        return Strings{"  Consultando " + Caminho(nome), "  Localizando NF-e " + std::to_string(numero) + "-1",
                       "  Atualizando informações no banco de dados...", "  Ok", "  Copiando XML"};
    };
    for (int numero : {301, 302, 304, 305}) Gravar("nfe-" + std::to_string(numero) + ".xml", XmlDe({.numero = numero}));
    Gravar("nfe-303.xml", "<NFe><infNFe versao=\"4.00\">sem chave</infNFe></NFe>");

    Importar();

    const std::string ilegivel = "R Erro Não encontrei o atributo: Id";
    Strings esperado = anexado(301);
    for (const std::string& linha :
         {"  Consultando " + Caminho("nfe-302.xml"), std::string("  Localizando NF-e 302-1"),
          std::string("  Atualizando informações no banco de dados..."), std::string("R Erro ao atualizar TQNOTCFI"),
          "  Consultando " + Caminho("nfe-303.xml"), ilegivel, ilegivel, ilegivel})
        esperado.push_back(linha);
    for (int numero : {304, 305})
        for (const std::string& linha : anexado(numero)) esperado.push_back(linha);
    EXPECT_EQ(LinhasDoLog(), esperado);
    ASSERT_EQ(dialogs_.shown.size(), 5u);
    EXPECT_NE(dialogs_.shown[1].find("registro 302 recusado"), std::string::npos) << dialogs_.shown[1];
    EXPECT_EQ(dialogs_.shown[4], "Processamento concluído!");
    EXPECT_EQ(Valor("SELECT STRING_AGG( CFINUMNFE::TEXT, ',' ORDER BY CFINUMNFE ) FROM TQNFECFI"), "301,304,305");
    EXPECT_EQ(Valor("SELECT COALESCE( CFIFLGNOT, 'nulo' ) FROM TQNOTCFI WHERE CFICODNOT = 302"), "nulo");
    const fs::path enviados = destino_ / "NFe" / "24-03-05" / "Enviados";
    for (int numero : {301, 304, 305})
        EXPECT_EQ(ReadFile(enviados / (Chave("55", numero) + "-nfe.xml")), XmlDe({.numero = numero})) << numero;
    EXPECT_FALSE(fs::exists(enviados / (Chave("55", 302) + "-nfe.xml")));
}

TEST_F(TfrNfeUtilImportacaoTest, EachEmitterLayoutFilesTheNFCeOfTheFifthOfMarch) {
    struct Caso {
        int layout;
        std::string pasta;
    };
    const Caso casos[] = {{0, "NFCe/24-03-05/Enviados/"}, {1, "NFE/24-03-05/NFe/"}};
    int numero = 500;
    for (const Caso& c : casos) {
        ++numero;
        Operacao("FCO", numero, numero, "Cupom");
        Gravar("nfce.xml", XmlDe({.modelo = "65", .numero = numero, .dhEmi = "2024-03-05T23:30:00-03:00"}));
        janela_->findChild<app::TRadioGroup*>("rgProgEmis")->SetItemIndex(c.layout);
        Importar();
        EXPECT_TRUE(fs::exists(destino_ / (c.pasta + Chave("65", numero) + "-nfe.xml"))) << c.pasta;
        EXPECT_EQ(dialogs_.shown, Strings{"Processamento concluído!"});
    }
}

TEST_F(TfrNfeUtilImportacaoTest, ACancelStopsAtTheNextFileAndTheWindowIsBlockedUntilThen) {
    for (int n = 1; n <= 3; ++n) {
        Operacao("FCO", n, n, "Cupom");
        Gravar("nfce-" + std::to_string(n) + ".xml", XmlDe({.modelo = "65", .numero = n}));
    }
    struct Durante {
        bool fechou = true;
        bool importarAtivo = true;
        bool filtrarAtivo = true;
        bool anexarAtivo = true;
        bool cancelarAtivo = false;
    } durante;
    QTimer::singleShot(0, janela_.get(), [&] {
        durante.importarAtivo = Componente<QPushButton>("btImpXML")->isEnabled();
        durante.filtrarAtivo = Componente<QPushButton>("btNFE_Filtrar")->isEnabled();
        durante.anexarAtivo = Componente<QPushButton>("btNFE_AnexarXML")->isEnabled();
        durante.cancelarAtivo = Componente<QPushButton>("btCanceImpXML")->isEnabled();
        durante.fechou = janela_->close();
        Clicar("btCanceImpXML");
    });
    Importar();
    EXPECT_FALSE(durante.fechou);
    EXPECT_FALSE(durante.importarAtivo);
    EXPECT_FALSE(durante.filtrarAtivo);
    EXPECT_FALSE(durante.anexarAtivo);
    EXPECT_TRUE(durante.cancelarAtivo);
    EXPECT_TRUE(janela_->isVisible());
    EXPECT_EQ(dialogs_.shown, Strings{"Processamento concluído!"});
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TQNFCCFI"), "1");
    EXPECT_EQ(Progresso(), "1 de 3");
    EXPECT_TRUE(Componente<QPushButton>("btImpXML")->isEnabled());
    EXPECT_TRUE(Componente<QPushButton>("btNFE_Filtrar")->isEnabled());
    EXPECT_FALSE(Componente<QPushButton>("btCanceImpXML")->isEnabled());
    EXPECT_TRUE(janela_->close());
}

// The next file's look-up goes to the store behind each COMMIT. A run
// cancelled before that file leaves the look-up unused: it is rolled back,
// the session left idle, and the next run attaches that file and the rest
// with the lines of a run never cancelled.
TEST_F(TfrNfeUtilImportacaoTest, ALookUpSentAheadForAFileTheCancelLeftIsRolledBackAndTheNextRunTakesTheFile) {
    RunSql(
        "INSERT INTO TQNOTCFI ( CFICODNOT, CFINLJNOT, CFINUMNOT, CFISERNOT, CFIVALNOT, CFIDTENOT, CFISTANOT ) "
        "SELECT n, 1, n, '1', 28.60, '2024-03-05', 'Venda' FROM generate_series( 401, 403 ) n");
    const auto consultado = [this](int numero) {
        return Strings{"  Consultando " + Caminho("nfe-" + std::to_string(numero) + ".xml"),
                       "  Localizando NF-e " + std::to_string(numero) + "-1"};
    };
    const auto anexado = [&](int numero) {
        Strings linhas = consultado(numero);
        for (const char* linha : {"  Atualizando informações no banco de dados...", "  Ok", "  Copiando XML"})
            linhas.push_back(linha);
        return linhas;
    };
    for (int numero = 401; numero <= 403; ++numero)
        Gravar("nfe-" + std::to_string(numero) + ".xml", XmlDe({.numero = numero}));
    QTimer::singleShot(0, janela_.get(), [this] { Clicar("btCanceImpXML"); });
    Importar();
    ASSERT_EQ(LinhasDoLog(), anexado(401));
    EXPECT_EQ(Valor("SELECT STRING_AGG( CFINUMNFE::TEXT, ',' ) FROM TQNFECFI"), "401");
    EXPECT_FALSE(janela_->cncDV.InTransaction());
    EXPECT_EQ(
        Valor("SELECT state FROM pg_stat_activity WHERE pid = " + std::to_string(janela_->cncDV.ServerProcessId())),
        "idle");

    Importar();
    Strings esperado = anexado(401);
    for (const Strings& arquivo : {consultado(401), anexado(402), anexado(403)})
        esperado.insert(esperado.end(), arquivo.begin(), arquivo.end());
    EXPECT_EQ(LinhasDoLog(), esperado);
    EXPECT_EQ(Valor("SELECT STRING_AGG( CFINUMNFE::TEXT, ',' ORDER BY CFINUMNFE ) FROM TQNFECFI"), "401,402,403");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TQNOTCFI WHERE SUBSTR( CFIFLGNOT, 6, 1 ) = '1'"), "3");
    const fs::path enviados = destino_ / "NFe" / "24-03-05" / "Enviados";
    for (int numero = 401; numero <= 403; ++numero)
        EXPECT_EQ(ReadFile(enviados / (Chave("55", numero) + "-nfe.xml")), XmlDe({.numero = numero})) << numero;
    EXPECT_EQ(dialogs_.shown,
              (Strings{"XML anexado com sucesso !", "XML anexado com sucesso !", "Processamento concluído!"}));
}

// A document type is refused with its message in the log: the NFC-e of a
// closing that would have matched is neither attached nor copied.
TEST_F(TfrNfeUtilImportacaoTest, ADocumentDeclaringADocumentTypeIsLoggedAsRefusedAndNothingIsStored) {
    Operacao("FCO", 7, 7, "Cupom");
    std::string xml = XmlDe({.modelo = "65", .numero = 7});
    xml.insert(xml.find("<nfeProc"), "<!DOCTYPE nfeProc [<!ENTITY x \"FORJADO\">]>\n");
    Gravar("nfce.xml", platform::ReplaceAll(xml, "LOJA DE TESTE", "&x;"));
    Importar();
    const std::string recusado =
        "R Erro XML recusado: o documento traz uma declaração DOCTYPE, que nenhum documento fiscal usa";
    EXPECT_EQ(LinhasDoLog(), (Strings{"  Consultando " + Caminho("nfce.xml"), recusado, recusado, recusado}));
    EXPECT_EQ(dialogs_.shown, Strings{"Processamento concluído!"});
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TQNFCCFI"), "0");
    EXPECT_EQ(Valor("SELECT CFISTAFCO FROM TQFCOCFI WHERE CFICODFCO = 7"), "Cupom");
    EXPECT_FALSE(fs::exists(destino_));
}

// An event file the reader cannot read says why in the log, not only that it
// held no event.
TEST_F(TfrNfeUtilImportacaoTest, AnEventFileInAnEncodingNotReadIsLoggedWithTheEncodingsName) {
    Gravar("evento-sjis.xml", platform::ReplaceAll(Cancelamento(Chave("55", 456)), "<procEventoNFe",
                                                   "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><procEventoNFe"));
    Importar();
    const std::string recusado =
        "R Erro Nenhum evento de NF-e legível no arquivo: XML em codificação não suportada: \"Shift_JIS\"";
    const Strings linhas = LinhasDoLog();
    EXPECT_NE(std::find(linhas.begin(), linhas.end(), recusado), linhas.end()) << ::testing::PrintToString(linhas);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TQNFECFI WHERE CFIXMCNFE <> ''"), "0");
    EXPECT_FALSE(fs::exists(destino_));
}

TEST_F(TfrNfeUtilImportacaoTest, AStoreFailureEndsTheRunWithItsMessageAndRestoresTheWindow) {
    Gravar("nfce.xml", XmlDe({.modelo = "65", .numero = 7}));
    RunSql("DROP TABLE TQFCOCFI");
    Importar();
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_NE(dialogs_.shown[0].find("tqfcocfi"), std::string::npos) << dialogs_.shown[0];
    EXPECT_TRUE(Componente<QPushButton>("btImpXML")->isEnabled());
    EXPECT_TRUE(Componente<QPushButton>("btNFE_Filtrar")->isEnabled());
    EXPECT_FALSE(Componente<QPushButton>("btCanceImpXML")->isEnabled());
    EXPECT_FALSE(janela_->ProcessoEmAndamento);
}

TEST_F(TfrNfeUtilImportacaoTest, TheFoldersArePickedAndARunNeedsBoth) {
    dialogs_.folders = {std::string("/dados/xml"), std::nullopt};
    Clicar("btDirOrigemXML");
    Clicar("btDirDestinoXML");
    EXPECT_EQ(Texto("edDirOrigemXML"), "/dados/xml");
    EXPECT_EQ(Texto("edDirDestinoXML"), destino_.string());

    Importar();
    EXPECT_EQ(dialogs_.shown, Strings{"A pasta de origem dos XMLs não foi encontrada: /dados/xml/"});
    Escrever("edDirOrigemXML", origem_.string());
    Escrever("edDirDestinoXML", "  ");
    Importar();
    EXPECT_EQ(dialogs_.shown, Strings{"Selecione a pasta de destino dos XMLs (Ferlane ou Dosvik)."});
    EXPECT_TRUE(ArquivosDeLog().empty());
}

// Whatever box the import shows, nothing of the store is held while it is
// open: after an attach that succeeded, before the next file (whose look-up
// is already on its way); after a refusal of an attach; and at the end, with
// "Cancelar" pressed right after an attach committed.
TEST_F(TfrNfeUtilImportacaoTest, NoNoteIsHeldWhileAnImportsMessageIsOnScreen) {
    RunSql(
        "INSERT INTO TQNOTCFI ( CFICODNOT, CFINLJNOT, CFINUMNOT, CFISERNOT, CFIVALNOT, CFIDTENOT, CFISTANOT ) "
        "SELECT n, 1, n, '1', 28.60, '2024-03-05', 'Venda' FROM generate_series( 601, 603 ) n");
    const std::string sucesso = "XML anexado com sucesso !";
    const std::string concluido = "Processamento concluído!";
    const struct {
        const char* nome;
        const char* antes;  // the store's change before the run
        bool cancelar;      // "Cancelar" pressed as the first box closes
        Strings caixas;
        const char* anexadas;
    } casos[] = {
        {"three notes attached", "", false, {sucesso, sucesso, sucesso, concluido}, "601,602,603"},
        {"the first note's value differs",
         "UPDATE TQNOTCFI SET CFIVALNOT = 28.61 WHERE CFINUMNOT = 601",
         false,
         {"O valor da NF-e não confere !", sucesso, sucesso, concluido},
         "602,603"},
        {"the run cancelled after the first attach", "", true, {sucesso, concluido}, "601"},
    };
    for (int numero = 601; numero <= 603; ++numero)
        Gravar("nfe-" + std::to_string(numero) + ".xml", XmlDe({.numero = numero}));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        RunSql("DELETE FROM TQNFECFI; UPDATE TQNOTCFI SET CFIVALNOT = 28.60, CFIFLGNOT = NULL");
        if (*c.antes != '\0') RunSql(c.antes);
        fs::remove_all(destino_);
        Strings outraEstacao;
        dialogs_.whileShown = [&](const std::string&) {
            outraEstacao.push_back(TryToHold("TQNOTCFI", "TRUE"));
            if (c.cancelar) janela_->CancelarProcesso = true;
        };
        Importar();
        EXPECT_EQ(dialogs_.shown, c.caixas);
        EXPECT_EQ(outraEstacao, Strings(c.caixas.size(), "free"));
        EXPECT_EQ(Valor("SELECT STRING_AGG( CFINUMNFE::TEXT, ',' ORDER BY CFINUMNFE ) FROM TQNFECFI"), c.anexadas);
    }
}

// Two workstations import the same NFC-e documents and their cancellations
// at once, each from a folder of its own, in the same order or in opposite
// orders, pausing as the window does: each document and each cancellation is
// attached once, by one or the other, and each cancellation leaves one trace,
// under its coupon. What one finds attached, or taken back, by the other by
// the time it holds the order it leaves.
TEST_F(TfrNfeUtilImportacaoTest, TwoWorkstationsImportingTheSameNFCeAtOnceAttachEachDocumentOnce) {
    constexpr int kDocumentos = 30;
    janela_->PausaImportacao = std::chrono::milliseconds(50);
    const fs::path programa = dir_ / "outra";
    fs::create_directories(programa);
    fs::copy_file(dir_ / app::kArquivoConfiguracao, programa / app::kArquivoConfiguracao);
    const auto numero2 = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    for (const bool opostas : {false, true}) {
        SCOPED_TRACE(opostas ? "opposite orders" : "the same order");
        RunSql("DELETE FROM TQPEDCFI; DELETE FROM TQNFCCFI; DELETE FROM TQMTCCFI");
        Pedidos(kDocumentos);
        const fs::path outraOrigem = dir_ / "origem da outra";
        // The last run left the process in its source folder, which goes now.
        fs::current_path(dir_);
        for (const fs::path& pasta : {origem_, outraOrigem, destino_, dir_ / "emissor da outra"}) fs::remove_all(pasta);
        fs::create_directories(origem_);
        fs::create_directories(outraOrigem);
        for (int n = 1; n <= kDocumentos; ++n) {
            const int naOutra = opostas ? kDocumentos + 1 - n : n;
            Gravar("nfce-" + numero2(n) + ".xml", XmlDe({.modelo = "65", .numero = n}));
            Gravar(numero2(n) + "-procEventoNFe.xml", Cancelamento(Chave("65", n)));
            std::ofstream(outraOrigem / ("nfce-" + numero2(naOutra) + ".xml"), std::ios::binary)
                << XmlDe({.modelo = "65", .numero = n});
            std::ofstream(outraOrigem / (numero2(naOutra) + "-procEventoNFe.xml"), std::ios::binary)
                << Cancelamento(Chave("65", n));
        }
        fs::remove(programa / "pronta");
        fs::remove(programa / "vai");
        CommandResult outra;
        std::atomic<bool> saiu{false};
        std::thread estacao([&] {
            outra = RunCommand(std::string("'") + QUORLEN_ESTACAO_IMPORTADORA + "' '" + programa.string() + "' '" +
                               outraOrigem.string() + "' '" + (dir_ / "emissor da outra").string() + "'");
            saiu = true;
        });
        // Both windows stand before either starts.
        while (!fs::exists(programa / "pronta") && !saiu) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::ofstream(programa / "vai").close();
        Importar();
        estacao.join();
        ASSERT_EQ(outra.exitCode, 0) << outra.output;
        EXPECT_TRUE(outra.output.ends_with("Processamento concluído!\n")) << outra.output;
        EXPECT_EQ(dialogs_.shown, Strings{"Processamento concluído!"});

        Strings linhas = LinhasDosLogs(origem_);
        const Strings daOutra = LinhasDosLogs(outraOrigem);
        linhas.insert(linhas.end(), daOutra.begin(), daOutra.end());
        EXPECT_EQ(std::count(linhas.begin(), linhas.end(), "Ok"), 2 * kDocumentos);
        EXPECT_EQ(
            std::count_if(linhas.begin(), linhas.end(), [](const std::string& l) { return l.starts_with("Erro"); }), 0);
        EXPECT_EQ(Valor("SELECT COUNT(*) || '|' || COUNT( NULLIF( CFIXMLNFC, '' ) ) || '|' || COUNT( NULLIF( "
                        "CFIXMCNFC, '' ) ) FROM TQNFCCFI"),
                  "30|30|30");
        EXPECT_EQ(Valor("SELECT COUNT(*) || '|' || COUNT( DISTINCT CFIOPEMTC ) || '|' || MIN( CFIOPEMTC ) || '|' || "
                        "MAX( CFIOPEMTC ) FROM TQMTCCFI"),
                  "30|30|1|30");
        EXPECT_EQ(Valor("SELECT STRING_AGG( DISTINCT CFISTAPED || '|' || CFINCFPED, ',' ) FROM TQPEDCFI"), "Reser|0");
    }
}

// Another workstation attaches the NFC-e the import has just looked up, and
// takes it back, or takes back the one whose cancellation the import has
// just looked up, while the import pauses before its attach: the import
// leaves what it finds attached by the time it holds the order, and nothing
// of the other's is written over.
TEST_F(TfrNfeUtilImportacaoTest, AnNFCeAnotherWorkstationAttachedWhileTheImportPausedIsLeftAsTheOtherLeftIt) {
    Pedidos(1);
    janela_->PausaImportacao = std::chrono::milliseconds(50);
    const std::string autorizacao = (dir_ / "autorizacao.xml").string();
    const std::string cancelamento = (dir_ / "cancelamento.xml").string();
    std::ofstream(autorizacao, std::ios::binary) << XmlDe({.modelo = "65", .numero = 1});
    std::ofstream(cancelamento, std::ios::binary) << Cancelamento(Chave("65", 1));
    const struct {
        const char* nome;
        bool autorizadaAntes;  // the other workstation attached the document before the run
        const char* arquivo;   // the one file of the import's folder
        const char* texto;
        std::vector<const char*> outraAnexa;  // the other's buttons while the import pauses
    } casos[] = {
        {"the document, authorised and cancelled by the other",
         false,
         "nfce.xml",
         "autorizacao",
         {"btNFC_AnexarXML", "btNFC_AnexarXML_Cancelamento"}},
        {"the cancellation, also attached by the other",
         true,
         "procEventoNFe.xml",
         "cancelamento",
         {"btNFC_AnexarXML_Cancelamento"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        RunSql(
            "DELETE FROM TQNFCCFI; DELETE FROM TQMTCCFI; UPDATE TQPEDCFI SET CFISTAPED = 'Reser', CFITPNPED = '', "
            "CFITCFPED = 'NFC', CFINCFPED = 1, CFISTOPED = NULL");
        fs::remove_all(origem_);
        fs::create_directories(origem_);
        Gravar(c.arquivo, std::string(c.texto) == "autorizacao" ? XmlDe({.modelo = "65", .numero = 1})
                                                                : Cancelamento(Chave("65", 1)));
        OutraJanela outra(dir_);
        if (c.autorizadaAntes) outra.Anexar("btNFC_AnexarXML", autorizacao);
        Clicar("btConectaBD");
        DepoisDaLocalizacao([&] {
            for (const char* botao : c.outraAnexa) {
                outra.Clicar("btNFC_Filtrar");
                outra.Anexar(botao, std::string(botao).ends_with("Cancelamento") ? cancelamento : autorizacao);
            }
        });
        Importar();
        EXPECT_EQ(outra.dialogs.shown,
                  Strings(c.outraAnexa.size() + (c.autorizadaAntes ? 1 : 0), "XML anexado com sucesso !"));
        const Strings linhas = LinhasDoLog();
        EXPECT_EQ(std::count(linhas.begin(), linhas.end(), "  Ok"), 0) << ::testing::PrintToString(linhas);
        EXPECT_EQ(std::count(linhas.begin(), linhas.end(), "  Atualizando informações no banco de dados..."), 0);
        EXPECT_EQ(Valor("SELECT CFISTAPED || '|' || CFITPNPED || '|' || CFINCFPED || '|' || COALESCE( CFITCFPED, "
                        "'' ) FROM TQPEDCFI"),
                  "Reser||0|");
        EXPECT_EQ(Valor("SELECT COUNT(*) || '|' || CFIPRCNFC FROM TQNFCCFI GROUP BY CFIPRCNFC"), "1|CC");
        EXPECT_EQ(Valor("SELECT STRING_AGG( CFIOPEMTC::TEXT, ',' ) FROM TQMTCCFI"), "1");
    }
}

// A page's attach of a note starts while the import's look-up of the same
// note waits (a third session holds the record table): the import, whose
// look-up holds the notes it may find before it reads them, attaches the
// note and the page's attach waits for it, or, for a note that came to match
// only after that hold, the look-up does not read it and the page attaches
// it: one record either way.
TEST_F(TfrNfeUtilImportacaoTest, ANoteAPageAttachesWhileTheImportLooksItUpGetsOneRecord) {
    const std::string arquivo = (dir_ / "nfe-123.xml").string();
    std::ofstream(arquivo, std::ios::binary) << XmlDe({.numero = 123});
    // The run's statements prepared in the window's session, as by any
    // earlier run: preparing the look-up waits for the record table before
    // any of the run's statements runs.
    Gravar("nfe-999.xml", XmlDe({.numero = 999}));
    Importar();
    const struct {
        const char* nome;
        bool passaACoincidir;  // the note's status turns from 'Cance' to 'Venda' while the look-up waits
        Strings caixas;
        Strings linhas;
    } casos[] = {
        {"a note that matches from the start",
         false,
         {"XML anexado com sucesso !", "Processamento concluído!"},
         {"  Consultando " + Caminho("nfe-123.xml"), "  Localizando NF-e 123-1",
          "  Atualizando informações no banco de dados...", "  Ok", "  Copiando XML"}},
        {"a note that comes to match",
         true,
         {"Processamento concluído!"},
         {"  Consultando " + Caminho("nfe-123.xml"), "  Localizando NF-e 123-1", "R NF-e 123-1 não localiza"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        RunSql(std::string("DELETE FROM TQNFECFI; DELETE FROM TQNOTCFI; INSERT INTO TQNOTCFI ( CFICODNOT, "
                           "CFINLJNOT, CFINUMNOT, CFISERNOT, CFIVALNOT, CFIDTENOT, CFISTANOT ) VALUES ( 10, 1, 123, "
                           "'1', 28.60, '2024-03-05', '") +
               (c.passaACoincidir ? "Cance" : "Venda") + "' )");
        fs::current_path(dir_);
        fs::remove_all(origem_);
        fs::remove_all(destino_);
        fs::create_directories(origem_);
        fs::copy_file(arquivo, origem_ / "nfe-123.xml");
        Clicar("btConectaBD");
        const int importacao = janela_->cncDV.ServerProcessId();
        platform::DbConnection tabela(Settings());
        tabela.Connect();
        tabela.Execute(platform::DbStatement("BEGIN"));
        tabela.Execute(platform::DbStatement("LOCK TABLE TQNFECFI IN ACCESS EXCLUSIVE MODE"));
        EstacaoAnexo pagina(Settings());
        pagina.CarregarNFe(arquivo);
        std::atomic<bool> importou{false};
        std::atomic<bool> paginaTerminou{false};
        bool paginaAnexou = false;
        // The page's attach commits once the import waits for it, or has ended.
        pagina.contexto.EnquantoExecuta = [&] {
            AwaitSession(importacao, "wait_event_type = 'Lock'", [&] { return importou.load(); });
        };
        std::thread outra([&] {
            AwaitSession(importacao, "wait_event_type = 'Lock'");
            if (c.passaACoincidir) RunSql("UPDATE TQNOTCFI SET CFISTANOT = 'Venda'");
            std::thread anexo([&] {
                pagina.LerNota(10);
                paginaAnexou = pagina.AnexarNFe(app::kAnexoAutorizacao);
                paginaTerminou = true;
            });
            AwaitSession(pagina.conexao.ServerProcessId(), "wait_event_type = 'Lock'",
                         [&] { return paginaTerminou.load(); });
            tabela.Execute(platform::DbStatement("COMMIT"));
            anexo.join();
        });
        const size_t antes = LinhasDoLog().size();
        Importar();
        importou = true;
        outra.join();
        EXPECT_TRUE(paginaAnexou) << pagina.mensagem;
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM TQNFECFI"), "1");
        EXPECT_EQ(dialogs_.shown, c.caixas);
        const Strings linhas = LinhasDoLog();
        EXPECT_EQ(Strings(linhas.begin() + static_cast<std::ptrdiff_t>(antes), linhas.end()), c.linhas);
    }
}

}  // namespace
}  // namespace quorlen::test
