#pragma once
// TNotasFiscais: the document set of the NF-e component, the NF-e and NFC-e
// documents it loads from files, streams and texts, generates, signs, checks
// and saves. It owns its items; each is a NotaFiscal bound to the component.
//
// A text may hold several documents one after the other: each one ends at
// the first "</nfeProc>", else "</procNFe>", else "</NFe>" that follows it.
//
//   TNotasFiscais& notas = componente.NotasFiscais();
//   notas.Clear();
//   if (notas.LoadFromFile("lote.xml")) notas.Items(0).NFe().Ide.nNF;
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "fiscal/nfe_component/componente/NotaFiscal.h"

namespace quorlen::nfecomp {

class TDAZoNFe;
class TDAZoDFeDANFeReport;
class TConfiguracoesNFe;

class TNotasFiscais {
public:
    explicit TNotasFiscais(TDAZoNFe& AOwner);
    ~TNotasFiscais();
    TNotasFiscais(const TNotasFiscais&) = delete;
    TNotasFiscais& operator=(const TNotasFiscais&) = delete;

    TDAZoNFe& DAZoNFe() const { return FDAZoNFe; }
    TConfiguracoesNFe& Configuracoes() const;

    NotaFiscal& Add();
    NotaFiscal& Insert(int Index);
    // Index from 0; outside the set raises platform::ERangeError.
    NotaFiscal& Items(int Index) const;
    // Copies Value's document and texts onto the item at Index.
    void SetItem(int Index, const NotaFiscal& Value);
    int Count() const { return static_cast<int>(FItens.size()); }
    void Clear() { FItens.clear(); }

    // Loads the documents of a file, its bytes as LoadFromString takes them
    // (a file without a declaration is UTF-8); the items added get the file's
    // path as NomeArq. A file that cannot be read raises platform::Exception.
    bool LoadFromFile(const std::string& CaminhoArquivo, bool AGerarNFe = false);
    // As LoadFromFile, from the file's bytes read already (read ahead while
    // other work went on).
    bool LoadFromFileBytes(const std::string& Bytes, const std::string& CaminhoArquivo, bool AGerarNFe = false);
    // The whole stream, from its start, as LoadFromString does.
    bool LoadFromStream(std::istream& AStream, bool AGerarNFe = false);
    // Adds one item per document of the text (bytes of a file or a UTF-8
    // text, decoded as its mark or declaration says, platform::DecodeXml; the
    // declaration at its head then goes) and reads it (LerXML); with
    // AGerarNFe each is then generated. An encoding the program does not read
    // raises platform::XmlEncodingRefused.
    // True when the set holds any item afterwards. The reader's failures
    // propagate, leaving the items added so far in the set.
    bool LoadFromString(const std::string& AXMLString, bool AGerarNFe = false);

    // GerarXML of every item.
    void GerarNFe();
    // Assinar of every item, in order.
    void Assinar();
    // Validar of every item, in order; the first failure raises.
    void Validar();
    // Checks every item's signature; Erros gathers the failing items'
    // ErroValidacao, each followed by CR LF. With an empty set Erros is
    // "Nenhuma NFe carregada" (or NFCe) and the result false.
    bool VerificarAssinatura(std::string& Erros);

    // ValidarRegrasdeNegocios of every item; Erros gathers each failing item's
    // ErroRegrasdeNegocios + CR LF, unless it already holds that text. True
    // when every item passes.
    bool ValidarRegrasdeNegocios(std::string& Erros);

    // Adds one item and reads the INI form into it (LerArqIni); true when the
    // set is not empty afterwards.
    bool LoadFromIni(const std::string& AIniString);
    // The INI form of the first item; "" for an empty set.
    std::string GerarIni() const;

    // GravarXML of every item in order, under the file name of
    // APathNomeArquivo (each item's own when it has none) and in its folder;
    // false at the first item that fails.
    bool GravarXML(const std::string& APathNomeArquivo = "");
    // The text layouts of every item in one file, under the line "NOTA
    // FISCAL|" + the count, without empty lines, lines ended by CR LF; to
    // APathNomeArquivo, else to Arquivos.PathSalvar + "NFe.TXT". False for an
    // empty set.
    bool GravarTXT(const std::string& APathNomeArquivo = "");

    // The component's DANFE report prints every document of the set: as
    // they are, cancelled, in short form, to PDF (a file or AStream), short
    // to PDF. Without a report, EDAZoNFeException "Componente DANFE não
    // associado.".
    void Imprimir();
    void ImprimirCancelado();
    void ImprimirResumido();
    void ImprimirPDF();
    void ImprimirPDF(std::ostream& AStream);
    void ImprimirResumidoPDF();
    void ImprimirResumidoPDF(std::ostream& AStream);

private:
    TDAZoDFeDANFeReport& DANFE() const;

    friend class NotaFiscal;

    TDAZoNFe& FDAZoNFe;
    std::vector<std::unique_ptr<NotaFiscal>> FItens;
    // The text a note is signed into before it becomes the note's, then the
    // memory of the note's last signed text: the set's notes, signed one after
    // another, sign into memory the set already holds (NotaFiscal::Assinar).
    std::string FTextoEmAssinatura;
};

}  // namespace quorlen::nfecomp
