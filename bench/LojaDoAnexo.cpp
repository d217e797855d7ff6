/*
 * Seeds a scratch store, reads an NF-e text into a model, and from the two builds the attach's
 * statements, returned for the caller to run.
 */
#include "bench/LojaDoAnexo.h"

#include "bench/Medidas.h"
#include "fiscal/nfe/leitura/NFeR.h"

namespace quorlen::bench {

LojaDoAnexo::LojaDoAnexo(const platform::DbSettings& cluster) : banco(cluster), conexao(banco.Settings()) {
    // Row 123 must agree with `nota`: store 1 (1 + 123 % 3), number 123, series 1, value 28.60.
    banco.RunSql(
        "INSERT INTO TQNOTCFI ( CFICODNOT, CFINLJNOT, CFINUMNOT, CFISERNOT, CFIVALNOT, CFIDTENOT ) "
        "SELECT g, 1 + g % 3, g, '1', 28.60, DATE '2024-01-01' + g % 365 FROM generate_series( 1, 100000 ) g; "
        "UPDATE TQNOTCFI SET CFINLJNOT = 1 WHERE CFICODNOT = 123; "
        "INSERT INTO TQCFGCFI ( CFICMPCFG, CFIVALCFG ) VALUES ( 'CFICNXCFG', 'S' ); ANALYZE");
    conexao.Connect();
}

DocumentoDoAnexo::DocumentoDoAnexo(const std::string& texto) {
    nfe::TNFeR leitor(nfe);
    leitor.Leitor.SetArquivo(texto);
    leitor.LerXml();
    // Points into this same object, so a copied DocumentoDoAnexo would still refer to the
    // original's model.
    documentos.NFe = &nfe;
    documentos.XMLOriginal = texto;
}

std::vector<platform::DbStatement> TransacaoPuraDoAnexo(LojaDoAnexo& loja) {
    const DocumentoDoAnexo documento(TextoDoExemplo(kDocumentoDoAnexo));
    return app::MontarAnexoNFe(app::kAnexoAutorizacao, documento.documentos, "", loja.nota, loja.oSQL);
}

}  // namespace quorlen::bench
