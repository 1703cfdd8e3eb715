/*
 * Sets up and reads an Asuan line's PLC through an OPC client library. PrepararAsuan loads the
 * library, reads the tag names from the database, connects and fills a LinkAsuan with its items; a
 * failure on the way comes back in the PreparoAsuan. After that lerRetorno polls the identifier
 * and joins the data items into one string per box, while aguardando and sincronizar write the
 * workstation's state. The link's own library calls hold one mutex, and a connection handle of -1
 * means that the link has been released.
 */
#include "asuan_link.h"

#include <condition_variable>

#include "platform/db/query.h"

namespace veska::automation {

using namespace std::chrono_literals;

namespace {

// QtdeTagLeitura is the highest index, not the count: slots 0 to 31 make 32 items, clear of slots
// 98 and 99.
constexpr int kItensDados = LinkAsuan::QtdeTagLeitura + 1;
constexpr qsizetype kTamanhoNome = 100;

// A pause between polls of the identifier, unless a stop comes first.
void pausa(std::stop_token stop, std::chrono::milliseconds tempo) {
    std::mutex m;
    std::condition_variable_any cv;
    std::unique_lock lock(m);
    // Nothing notifies this local variable: only the timeout or the stop token ends the wait, and
    // the false predicate keeps a spurious wake-up from ending it early.
    cv.wait_for(lock, stop, tempo, [] { return false; });
}

}  // namespace

LinkAsuan::LinkAsuan(std::unique_ptr<io::OpcLibrary> biblioteca, std::int32_t conexao,
                     std::int32_t grupo)
    : biblioteca_(std::move(biblioteca)), myconnectionhandle(conexao), mygrouphandle(grupo) {}

LinkAsuan::~LinkAsuan() {
    desconectar();
}

bool LinkAsuan::AdicionarItemOPC(const QString& nome, int slot) {
    std::lock_guard lock(mutex_);
    ++mynumselecteditems;
    const std::int32_t handle =
        biblioteca_->addItem(myconnectionhandle, mygrouphandle, nome.left(kTamanhoNome));
    // A refused item leaves no entry in itens_, so later reads and writes find its slot missing.
    if (handle <= 0) return false;
    itens_[slot] = handle;
    return true;
}

void LinkAsuan::EscreverItemOPC(int slot, const QString& valor) {
    std::lock_guard lock(mutex_);
    // Checked before itens_[slot] is used, which would otherwise insert a handle of 0. A write
    // after the release is dropped silently.
    if (myconnectionhandle == -1 || !itens_.contains(slot)) return;
    biblioteca_->write(myconnectionhandle, mygrouphandle, itens_[slot], valor);
}

void LinkAsuan::desconectar() {
    // Must come before the lock below: EscreverItemOPC takes the same mutex, which is not
    // recursive.
    EscreverItemOPC(kSlotEscrita, QStringLiteral("0"));
    std::lock_guard lock(mutex_);
    if (myconnectionhandle == -1) return;
    for (const auto& [slot, handle] : itens_)
        biblioteca_->removeItem(myconnectionhandle, mygrouphandle, handle);
    itens_.clear();
    biblioteca_->removeGroup(myconnectionhandle, mygrouphandle);
    biblioteca_->disconnect(myconnectionhandle);
    mynumselecteditems = 0;
    // Marks the link as released, so that a second call, such as the destructor's after an
    // explicit one, returns early.
    myconnectionhandle = -1;
}

// Without a box the call returns after a short pause, and the thread asks again; a PLC that
// cannot be read is reported once a second, not at every poll. A link released by a stop
// that the thread has not seen yet has no box, and no error.
RetornoLeitura LinkAsuan::lerRetorno(std::stop_token stop, ConsultasLeitura&) {
    RetornoLeitura r;
    {
        // The lock ends with this block, so that the pause below, up to a second long, does not
        // hold up desconectar or a write from another thread.
        std::lock_guard lock(mutex_);
        if (myconnectionhandle != -1) r = leIdentificador();
    }
    if (r.stringPlc.isEmpty()) pausa(stop, r.erro.isEmpty() ? 20ms : 1000ms);
    return r;
}

// A box is taken once: the identifier must leave "1" before the next one is read.
RetornoLeitura LinkAsuan::leIdentificador() {
    const auto ident =
        biblioteca_->read(myconnectionhandle, mygrouphandle,
                          itens_.contains(kSlotIdentificador) ? itens_[kSlotIdentificador] : 0);
    if (!ident || !biblioteca_->toDate(ident->filetime)) return {{}, erros::kTagIdentificador};
    // Polls of 1, 1, 0, 1 give a box, nothing, nothing and the next box. A failed read returns
    // above and leaves caixaTomada_ as it was.
    if (ident->value.trimmed() != QStringLiteral("1"))
        caixaTomada_ = false;
    else if (!caixaTomada_)
        return leDados();
    return {};
}

RetornoLeitura LinkAsuan::leDados() {
    QString plc;
    for (int slot = 0; slot < kItensDados; ++slot) {
        const auto it = itens_.find(slot);
        const auto dado = it == itens_.end()
                              ? std::nullopt
                              : biblioteca_->read(myconnectionhandle, mygrouphandle, it->second);
        bool numero = false;
        const int codigo = dado ? dado->value.trimmed().toInt(&numero) : 0;
        // One item that is missing, unreadable or not a number gives up the whole string.
        // caixaTomada_ is still false then, so the next poll tries the same box again.
        if (!numero) return {{}, erros::kTagDados};
        plc += QChar(codigo);
    }
    caixaTomada_ = true;
    // Codes 65, 66, 0, 67 give "AB". Without a NUL, indexOf returns -1 and left then keeps the
    // whole string.
    return {plc.left(plc.indexOf(QChar(0))), {}};
}

std::optional<TagsPLC> ParametrosPLC(std::int32_t empresa, const std::string& estacao) {
    try {
        db::Query Q_ParametrosPLC;
        Q_ParametrosPLC.setSql(
            "SELECT plc_comunicacao, plc_tag_server, plc_tag_identificador,\n"
            "       plc_tag_read_item1, plc_tag_write_item1\n"
            "  FROM VESKA_PCP.PARAMETRO_BALANCA\n"
            " WHERE codigo_empresa = :codigo_empresa\n"
            "   AND estacao = :estacao");
        Q_ParametrosPLC.setInteger("codigo_empresa", empresa);
        Q_ParametrosPLC.setString("estacao", estacao);
        Q_ParametrosPLC.open();
        if (Q_ParametrosPLC.isEmpty()) return std::nullopt;
        auto campo = [&](const char* nome) {
            return QString::fromStdString(Q_ParametrosPLC.fieldByName(nome).asString());
        };
        return TagsPLC{campo("plc_tag_server"), campo("plc_tag_identificador"),
                       campo("plc_tag_read_item1"), campo("plc_tag_write_item1")};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

namespace {

PreparoAsuan falha(const QString& erro, std::unique_ptr<LinkAsuan> link = {}) {
    return {std::move(link), {}, erro, true};
}

// The write and identifier items, then the 32 data items.
PreparoAsuan adicionaItens(std::unique_ptr<LinkAsuan> link, const TagsPLC& tags) {
    if (!link->AdicionarItemOPC(tags.TagWrite, LinkAsuan::kSlotEscrita) ||
        !link->AdicionarItemOPC(tags.TagIdent, LinkAsuan::kSlotIdentificador))
        return falha(erros::kTagIdentificador, std::move(link));
    for (int i = 0; i < kItensDados; ++i)
        if (!link->AdicionarItemOPC(tags.TagRead + "[" + QString::number(i) + "]", i))
            return falha(erros::kTagsDivergentes, std::move(link));
    return {std::move(link), {}, {}, false};
}

}  // namespace

PreparoAsuan PrepararAsuan(const QString& arquivo, std::int32_t empresa,
                           const std::string& estacao) {
    auto biblioteca = std::make_unique<io::OpcLibrary>();
    switch (biblioteca->load(arquivo)) {
        case io::OpcLibrary::Carga::Ausente:
            return {{},
                    QStringLiteral(
                        "Ocorreu uma falha na carga da biblioteca dinâmica \"WTClient.DLL\"!"),
                    {},
                    false};
        case io::OpcLibrary::Carga::Falhou:
            return {{}, biblioteca->error(), {}, false};
        case io::OpcLibrary::Carga::Carregada:
            break;
    }
    // Read before connecting, so that a missing row leaves no connection to close.
    const auto tags = ParametrosPLC(empresa, estacao);
    if (!tags) return falha(erros::kNomesTags);
    const std::int32_t conexao = biblioteca->connect({}, tags->TagServer.left(kTamanhoNome), true);
    if (conexao == -1) return {{}, erros::kTagServidor, erros::kTagServidor, true};
    std::int32_t rate = 0;
    float deadband = 0;
    const std::int32_t grupo = biblioteca->addGroup(conexao, {}, rate, deadband);
    // From here the link owns the library and the connection, so a failure while adding items
    // needs no clean-up of its own: destroying the link disconnects.
    return adicionaItens(std::make_unique<LinkAsuan>(std::move(biblioteca), conexao, grupo), *tags);
}

}  // namespace veska::automation
