#pragma once
// The store the attach benchmarks work on, made once per run on the
// throwaway cluster that scripts/bench starts (UmaVezNoCluster<LojaDoAnexo>):
// 100,000 notes, replication on, and the note the benchmarks attach an
// authorised NF-e to. The import measures its files beside this store's bare
// attach too.
#include <string>
#include <vector>

#include "app/loja/AnexoNFe.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbStatement.h"
#include "tests/app/support/ScriptedDialogs.h"
#include "tests/support/StoreTestDatabase.h"

namespace quorlen::bench {

// The fixture the attach benchmarks attach, under tests/fixtures.
inline constexpr const char* kDocumentoDoAnexo = "nfe/nfeProc-55-v400.xml";

struct LojaDoAnexo {
    explicit LojaDoAnexo(const platform::DbSettings& cluster);
    test::ScratchStoreDatabase banco;
    platform::DbConnection conexao;
    platform::DbQuery oSQL{conexao};
    platform::DbQuery oUpdate{conexao};
    test::ScriptedDialogs dialogs;
    app::TContextoAnexo contexto{oSQL, oUpdate, dialogs, [](const std::string&) {}};
    const app::TNotaAnexo nota{123, 1, 123, "1", platform::Currency::FromDouble(28.60), ""};
};

// A document as the window has it after loading the file.
struct DocumentoDoAnexo {
    explicit DocumentoDoAnexo(const std::string& texto);
    nfe::TNFe nfe;
    app::TDocumentosAnexo documentos;
};

// The attach's floor: the statements of the fixture's attach to the store's
// note, already built, which one bare transaction runs.
std::vector<platform::DbStatement> TransacaoPuraDoAnexo(LojaDoAnexo& loja);

}  // namespace quorlen::bench
