#pragma once
// The certificate picker's table: one row per certificate of the system store
// (the user's database and the tokens), with what a person tells them apart
// by: holder, CNPJ, issuer, validity, kind (A1 or A3) and serial number. An
// expired certificate says so in its validity.
#include "app/loja/Dialogs.h"
#include "fiscal/nfe_component/ssl/DadosCertificado.h"
#include "platform/DateTime.h"

namespace quorlen::app {

// agora: the moment validity is judged against.
ChoiceTable TabelaCertificados(const nfecomp::TListaCertificados& certificados, platform::TDateTime agora);

}  // namespace quorlen::app
