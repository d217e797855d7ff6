#pragma once
// The INI form of one NF-e or NFC-e: one section per group of the document,
// numbered sections for repeated groups, "key=value" lines. The reader takes
// descriptive section and key names beside the tag names, several keys for one
// field and a default for everything missing; the writer puts out the tag
// names only, lines ended by CR LF, no blank line.
//
// Numbers are written with "." and read with "." or ","; date-times are
// written dd/mm/yyyy hh:nn:ss (or the date alone where a field is a date) and
// read with "/", "-" or "." between day, month and year. A text holding line
// breaks is written with each break as QuebradeLinha, so that no value can
// open a section or set a key when the text is read back.
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/modelo/NFe.h"

namespace quorlen::nfecomp {

// What the form takes of the component's configuration: the reader's defaults
// for the layout version, the emission type and the environment; the writer's
// model name in its refusal and its line-break mark. The defaults are the
// configuration's own.
struct TConfiguracoesNFeIni {
    nfe::TpcnVersaoDF VersaoDF = nfe::TpcnVersaoDF::ve400;                        // Geral.VersaoDF
    int FormaEmissaoCodigo = 1;                                                   // Geral.FormaEmissaoCodigo
    common::TpcnTipoAmbiente Ambiente = common::TpcnTipoAmbiente::taHomologacao;  // WebServices.Ambiente
    nfe::TpcnModeloDF ModeloDF = nfe::TpcnModeloDF::moNFe;                        // Geral.ModeloDF
    std::string QuebradeLinha = "|";                                              // WebServices.QuebradeLinha
};

// Reads the INI text, or the file it names (a text holding "[", "]" and "=" is
// taken as the content), into nfe. The model is expected fresh: lists are
// appended to, and the groups the text leaves out keep what they hold.
// Raises EDAZoException for a text that is neither content nor an existing
// file, and EConvertError for a date that is no date or a number that must be
// one; what was read before the failure stays in nfe.
void LerNFeIni(const std::string& textoOuArquivo, nfe::TNFe& nfe, const TConfiguracoesNFeIni& configuracoes);

// The INI text of nfe. Raises EDAZoNFeException when infNFe.ID holds no valid
// access key, and when a list holds more entries than its sections can number.
std::string GerarNFeIni(const nfe::TNFe& nfe, const TConfiguracoesNFeIni& configuracoes);

}  // namespace quorlen::nfecomp
