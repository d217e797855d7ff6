#pragma once
// The groups of an item that most items lack, by their number in the list:
// those the item's readers cut through TNFeR::CortarDoItem, named by their
// tag (a tag not in the list does not build), and those the walks of prod
// and imposto find here (the tables' Subgrupo rows, asked by their tag).
// After them, the fields that lie among all the groups of a large group of
// the item, which the item's pass locates (LerCampoMarcado).
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "fiscal/common/leitura/LeitorGrupos.h"

namespace quorlen::nfe::leitura {

inline constexpr std::string_view kGruposDoItem[] = {
    "prod",  "gCred",   "NVE",      "DI",       "detExport",    "rastro",   "veicProd", "med",
    "arma",  "comb",    "imposto",  "ICMS",     "ICMSUFDest",   "IPI",      "II",       "PIS",
    "PISST", "COFINS",  "COFINSST", "ISSQN",    "impostoDevol", "ICMSPart", "ICMSST",   "IPITrib",
    "IPINT", "obsItem", "obsCont",  "obsFisco", "infAdProd",    "vTotTrib"};

// The list's keys, made the first time any reader asks for them.
inline const common::TChavesDeGrupos& ChavesDosGruposDoItem() {
    static const common::TChavesDeGrupos chaves(kGruposDoItem);
    return chaves;
}

struct GrupoDoItem {
    std::size_t numero;
    std::string_view tag;

    consteval GrupoDoItem(const char* nome) : numero(0), tag(nome) {  // NOLINT: named by its tag
        while (kGruposDoItem[numero] != tag)
            if (++numero == std::size(kGruposDoItem)) throw std::logic_error("grupo fora de kGruposDoItem");
    }
};

}  // namespace quorlen::nfe::leitura
