// Stand-in for the item writers until they land: a document without det groups.
#include "fiscal/nfe/NFeW.h"

namespace quorlen::nfe {

void TNFeW::GerarDet() {}

}  // namespace quorlen::nfe
