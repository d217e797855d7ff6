// The INI file: any text loaded, every key read as every type, and the text
// it writes back loads to the same sections, keys and values.
#include <string>

#include "fuzz/Alvo.h"
#include "platform/IniFile.h"

using quorlen::fuzz::Conferir;
using quorlen::fuzz::Executar;
using quorlen::platform::IniFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string_view texto = quorlen::fuzz::Texto(dados, tamanho);
    IniFile ini;
    ini.LoadFromText(texto);
    for (const std::string& secao : ini.Sections()) {
        for (const std::string& chave : ini.Keys(secao)) {
            ini.ReadString(secao, chave, "");
            ini.ReadInteger(secao, chave, 0);
            ini.ReadInt64(secao, chave, 0);
            ini.ReadFloat(secao, chave, 0);
            ini.ReadBool(secao, chave, false);
            Executar([&] { ini.ReadDateTime(secao, chave, 0); });
        }
    }
    IniFile relido;
    relido.LoadFromText(ini.Text());
    Conferir(relido.Text() == ini.Text(), "the written text loads to the same file");
    Executar([&] {
        IniFile outro;
        quorlen::platform::CarregarIniDeTextoOuArquivo(outro, texto);
    });
    return 0;
}
