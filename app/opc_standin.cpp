// The OPC client library of this system's Linux build: the functions the automated line
// calls, reaching a simulated conveyor PLC (veska-sim conveyor asuan) over TCP, one text
// line per request. A server name "NAME@HOST:PORT" names the PLC and where it listens;
// without "@" the PLC is on 127.0.0.1:9097.
#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/io/opc_client_api.h"

namespace {

constexpr const char* kEnderecoPadrao = "127.0.0.1:9097";

// There is no destructor that closes fd, so whoever drops a connection closes it first.
struct Conexao {
    int fd = -1;
    // Bytes received but not yet handed out as an answer line; they are kept for the next request.
    std::string recebido;
};

// Guards the map and both counters. It is also held for a whole request and its answer, so callers
// on different threads cannot take each other's lines; a slow answer on one connection delays the
// others too.
std::mutex mutex;
std::map<int32_t, Conexao> conexoes;
// Raised before use, so handles start at 1 and a closed connection's number is not given out
// again. That keeps them apart from the -1 that reports failure.
int32_t ultimaConexao = 0;
int32_t ultimoGrupo = 0;

int conecta(const std::string& endereco) {
    // The last colon separates host from port; an address without one is refused.
    const auto doisPontos = endereco.rfind(':');
    if (doisPontos == std::string::npos) return -1;
    addrinfo dica{};
    dica.ai_family = AF_INET;
    dica.ai_socktype = SOCK_STREAM;
    addrinfo* lista = nullptr;
    if (getaddrinfo(endereco.substr(0, doisPontos).c_str(), endereco.substr(doisPontos + 1).c_str(),
                    &dica, &lista) != 0)
        return -1;
    // Only the first address found is tried, and the hints limit the search to IPv4 stream
    // sockets.
    int fd = socket(lista->ai_family, lista->ai_socktype, 0);
    if (fd >= 0 && ::connect(fd, lista->ai_addr, lista->ai_addrlen) != 0) {
        ::close(fd);
        fd = -1;
    }
    // The list is released only here because connect still reads the address from it.
    freeaddrinfo(lista);
    return fd;
}

// One request and its answer line; false when the PLC is gone.
bool pede(Conexao& c, const std::string& linha, std::string& resposta) {
    const std::string texto = linha + "\n";
    // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a SIGPIPE
    // that would end the process. A partial send counts as failure too.
    if (::send(c.fd, texto.data(), texto.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(texto.size()))
        return false;
    std::size_t fim;
    // An answer may arrive in pieces or together with the start of another, so reading goes on
    // until a newline is held.
    while ((fim = c.recebido.find('\n')) == std::string::npos) {
        char buffer[512];
        const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        // Zero means that the PLC closed the connection, a negative value that reading failed.
        if (n <= 0) return false;
        c.recebido.append(buffer, static_cast<std::size_t>(n));
    }
    resposta = c.recebido.substr(0, fim);
    // The newline goes as well: from "OK", newline, "12" the answer is "OK" and "12" stays for the
    // next call.
    c.recebido.erase(0, fim + 1);
    return true;
}

// The answer to a request on a connection; empty with false when there is none.
bool pede(int32_t conexao, const std::string& linha, std::string& resposta) {
    std::lock_guard lock(mutex);
    auto it = conexoes.find(conexao);
    return it != conexoes.end() && pede(it->second, linha, resposta);
}

// Sends a request whose answer is a number. It returns -1 when the handle is unknown or the PLC is
// gone, and 0 for an answer that does not start with a number, as strtol does.
int32_t numero(int32_t conexao, const std::string& linha) {
    std::string resposta;
    if (!pede(conexao, linha, resposta)) return -1;
    return static_cast<int32_t>(std::strtol(resposta.c_str(), nullptr, 10));
}

// 100-nanosecond steps since 1601-01-01, as a FILETIME counts.
int64_t agoraFileTime() {
    using namespace std::chrono;
    const auto desde1970 = duration_cast<nanoseconds>(system_clock::now().time_since_epoch());
    // One second after 1970 adds 1000000000 / 100 = 10000000 steps to the offset between the two
    // epochs.
    return desde1970.count() / 100 + 116444736000000000LL;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int32_t ConnectOPC(const char*, const char* server,
                                                          int32_t) {
    const std::string nome(server ? server : "");
    const auto arroba = nome.rfind('@');
    // For "PLC1@HOST:5000" the address is HOST:5000 and the request below is "CONNECT PLC1".
    // Without "@" substr(0, npos) sends the whole name.
    const int fd = conecta(arroba == std::string::npos ? kEnderecoPadrao : nome.substr(arroba + 1));
    if (fd < 0) return -1;
    Conexao c{fd, {}};
    std::string resposta;
    // This overload takes no lock, and none is needed while the connection is local. The lock is
    // taken only to register it, so a slow connect does not hold up other connections.
    if (!pede(c, "CONNECT " + nome.substr(0, arroba), resposta) || resposta != "OK") {
        ::close(fd);
        return -1;
    }
    std::lock_guard lock(mutex);
    conexoes[++ultimaConexao] = std::move(c);
    return ultimaConexao;
}

__attribute__((visibility("default"))) int32_t AddOPCGroup(int32_t, const char*, int32_t*, float*) {
    std::lock_guard lock(mutex);
    // A group is just a number here: the PLC is not told of it, and the item calls ignore their
    // group argument.
    return ++ultimoGrupo;
}

__attribute__((visibility("default"))) int32_t NumberOfOPCItems(int32_t conexao) {
    return numero(conexao, "COUNT");
}

__attribute__((visibility("default"))) int32_t GetOPCItemName(int32_t conexao, int32_t indice,
                                                              char* nome, int32_t tamanho) {
    std::string resposta;
    // The size is checked first because the last byte of nome is written below.
    if (tamanho <= 0 || !pede(conexao, "NAME " + std::to_string(indice), resposta)) return 1;
    std::strncpy(nome, resposta.c_str(), static_cast<std::size_t>(tamanho) - 1);
    // strncpy adds no terminator when it cuts a name: with tamanho 4, "BOX12" becomes "BOX" and
    // this zero.
    nome[tamanho - 1] = '\0';
    return 0;
}

__attribute__((visibility("default"))) int32_t AddOPCItem(int32_t conexao, int32_t,
                                                          const char* item) {
    // The number the PLC answers is the item handle that the read, write and remove calls send
    // back.
    return numero(conexao, std::string("ADD ") + (item ? item : ""));
}

// The answer is "OK QUALITY VALUE"; the value may be empty.
__attribute__((visibility("default"))) int32_t ReadOPCItem(int32_t conexao, int32_t, int32_t item,
                                                           OpcValue* valor, int64_t* filetime,
                                                           int32_t* quality) {
    std::string resposta;
    // Code 1 means no answer came and 2 that the PLC refused. Both return before any output is
    // written.
    if (!pede(conexao, "READ " + std::to_string(item), resposta)) return 1;
    if (resposta.rfind("OK ", 0) != 0) return 2;
    char* resto = nullptr;
    *quality = static_cast<int32_t>(std::strtol(resposta.c_str() + 3, &resto, 10));
    // "OK 192 11.5" gives quality 192 and text "11.5". Everything after that one space is kept,
    // further spaces included, and a missing value gives an empty text.
    const std::string texto = *resto == ' ' ? std::string(resto + 1) : std::string();
    // Copying one byte less than the size leaves the last zero in place, so a cut value still ends
    // properly.
    std::memset(valor->text, 0, sizeof valor->text);
    std::strncpy(valor->text, texto.c_str(), sizeof valor->text - 1);
    *filetime = agoraFileTime();
    return 0;
}

// Days since 1899-12-30, which lies 109205 days after 1601-01-01.
__attribute__((visibility("default"))) int32_t ConvertFileTimeToVBDate(const int64_t* filetime,
                                                                       double* data) {
    *data = static_cast<double>(*filetime) / 864000000000.0 - 109205.0;
    return 0;
}

__attribute__((visibility("default"))) int32_t WriteOPCItem(int32_t conexao, int32_t, int32_t item,
                                                            const char* valor, int32_t) {
    std::string resposta;
    // The value travels inside a one-line request, so it must not contain a newline; null is sent
    // as an empty value.
    if (!pede(conexao, "WRITE " + std::to_string(item) + " " + (valor ? valor : ""), resposta))
        return 1;
    return resposta == "OK" ? 0 : 2;
}

__attribute__((visibility("default"))) int32_t RemoveOPCItem(int32_t conexao, int32_t,
                                                             int32_t item) {
    std::string resposta;
    // Any answer line counts as success; 1 means that no answer came.
    return pede(conexao, "REMOVE " + std::to_string(item), resposta) ? 0 : 1;
}

__attribute__((visibility("default"))) int32_t RemoveOPCGroup(int32_t, int32_t) {
    // AddOPCGroup only counts, so there is nothing to release.
    return 0;
}

__attribute__((visibility("default"))) int32_t DisconnectOPC(int32_t conexao) {
    // The lock waits for a request in progress, so its socket is not closed underneath it. A
    // second call with the same handle finds nothing and returns 1.
    std::lock_guard lock(mutex);
    auto it = conexoes.find(conexao);
    if (it == conexoes.end()) return 1;
    ::close(it->second.fd);
    conexoes.erase(it);
    return 0;
}

}  // extern "C"
