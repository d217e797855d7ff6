/*
 * Reads files whole, makes folders and copies files with bare Linux calls. Each open descriptor
 * lives in a scope object, so it is closed on return and on a throw alike. Reading and copying
 * take the size from fstat first, then loop, since one call may move fewer bytes than asked.
 */
#include "bench/ArquivosPuros.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace quorlen::bench {

namespace {

// Must directly follow the failed call, before anything else can overwrite errno.
[[noreturn]] void Falhou(const std::string& caminho) {
    throw std::system_error(errno, std::generic_category(), caminho);
}

// The descriptor, closed as the scope ends.
class Descritor {
public:
    Descritor(const std::string& caminho, int modo, mode_t permissoes = 0)
        : fd_(::open(caminho.c_str(), modo, permissoes)) {
        // A throw here skips the destructor, so close never receives -1.
        if (fd_ < 0) Falhou(caminho);
    }
    ~Descritor() { ::close(fd_); }
    // A copy would close the same descriptor twice.
    Descritor(const Descritor&) = delete;
    Descritor& operator=(const Descritor&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

size_t Tamanho(const Descritor& arquivo, const std::string& caminho) {
    struct stat estado {};
    if (::fstat(arquivo.fd(), &estado) != 0) Falhou(caminho);
    return static_cast<size_t>(estado.st_size);
}

}  // namespace

void LerArquivoPuro(const std::string& caminho, std::string& bytes) {
    const Descritor arquivo(caminho, O_RDONLY);
    bytes.resize(Tamanho(arquivo, caminho));
    for (size_t lidos = 0; lidos < bytes.size();) {
        const ssize_t n = ::read(arquivo.fd(), bytes.data() + lidos, bytes.size() - lidos);
        if (n < 0) Falhou(caminho);
        // End of file before the measured size, as when the file shrank meanwhile; without this
        // the loop would never end.
        if (n == 0) break;
        lidos += static_cast<size_t>(n);
    }
}

void CriarPastasPuras(const std::vector<std::string>& pastas) {
    for (const std::string& pasta : pastas)
        if (::mkdir(pasta.c_str(), 0755) != 0 && errno != EEXIST) Falhou(pasta);
}

void CopiarArquivoPuro(const std::string& origem, const std::string& destino) {
    // Opened and measured first, so a missing origin leaves destino untruncated.
    const Descritor de(origem, O_RDONLY);
    const size_t tamanho = Tamanho(de, origem);
    const Descritor para(destino, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (size_t copiados = 0; copiados < tamanho;) {
        // The null offset makes the kernel advance de's own position, so each round resumes where
        // the last stopped.
        const ssize_t n = ::sendfile(para.fd(), de.fd(), nullptr, tamanho - copiados);
        if (n < 0) Falhou(destino);
        if (n == 0) break;
        copiados += static_cast<size_t>(n);
    }
}

}  // namespace quorlen::bench
