/*
 * Loads a shared library at run time and offers its C functions as methods that take and return Qt
 * types. load() has to return Carregada before the other calls are made, because they go straight
 * through the pointers that resolve() filled. The library stays loaded until the destructor, since
 * those pointers lead into its code.
 */
#include "opc_library.h"

#include <dlfcn.h>

#include <QFileInfo>

namespace veska::io {

namespace {

// Fn is deduced from the member passed in, so the address gets that member's type. dlsym knows
// only names: the typedefs have to match the library's real signatures.
template <typename Fn>
bool resolveOne(void* handle, const char* name, Fn& fn, QString& error) {
    fn = reinterpret_cast<Fn>(dlsym(handle, name));
    if (!fn) error = QStringLiteral("function %1 not found").arg(QLatin1String(name));
    return fn != nullptr;
}

}  // namespace

OpcLibrary::~OpcLibrary() {
    if (handle_) dlclose(handle_);
}

OpcLibrary::Carga OpcLibrary::load(const QString& path) {
    // No error text is set for a missing file; the result alone tells it.
    if (!QFileInfo::exists(path)) return Carga::Ausente;
    // RTLD_NOW binds the library's own symbols here, so an unmet dependency fails the load and not
    // a later call. RTLD_LOCAL keeps its symbols out of the lookups of libraries loaded
    // afterwards.
    handle_ = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        // Read at once, because the next dl call can replace the text.
        error_ = QString::fromLocal8Bit(dlerror());
        return Carga::Falhou;
    }
    if (resolve()) return Carga::Carregada;
    dlclose(handle_);
    // Reset so that the destructor does not close the same handle again.
    handle_ = nullptr;
    return Carga::Falhou;
}

bool OpcLibrary::resolve() {
    // The chain stops at the first function not found, so the error names that one.
    return resolveOne(handle_, "ConnectOPC", connect_, error_) &&
           resolveOne(handle_, "AddOPCGroup", addGroup_, error_) &&
           resolveOne(handle_, "NumberOfOPCItems", itemCount_, error_) &&
           resolveOne(handle_, "GetOPCItemName", itemName_, error_) &&
           resolveOne(handle_, "AddOPCItem", addItem_, error_) &&
           resolveOne(handle_, "ReadOPCItem", read_, error_) &&
           resolveOne(handle_, "ConvertFileTimeToVBDate", toDate_, error_) &&
           resolveOne(handle_, "WriteOPCItem", write_, error_) &&
           resolveOne(handle_, "RemoveOPCItem", removeItem_, error_) &&
           resolveOne(handle_, "RemoveOPCGroup", removeGroup_, error_) &&
           resolveOne(handle_, "DisconnectOPC", disconnect_, error_);
}

std::int32_t OpcLibrary::connect(const QString& machine, const QString& server,
                                 bool buffered) const {
    // The temporary UTF-8 arrays live until the end of the full expression, so the pointers hold
    // for the whole call. True goes out as -1, not 1.
    return connect_(machine.toUtf8().constData(), server.toUtf8().constData(), buffered ? -1 : 0);
}

std::int32_t OpcLibrary::addGroup(std::int32_t connection, const QString& group, std::int32_t& rate,
                                  float& deadband) const {
    // Rate and deadband go by address, so the library can change the caller's variables.
    return addGroup_(connection, group.toUtf8().constData(), &rate, &deadband);
}

std::int32_t OpcLibrary::itemCount(std::int32_t connection) const {
    return itemCount_(connection);
}

QString OpcLibrary::itemName(std::int32_t connection, std::int32_t index) const {
    // Zeroed, because the status is not looked at: a call that writes nothing gives an empty name.
    char name[256] = {};
    itemName_(connection, index, name, sizeof name);
    return QString::fromUtf8(name);
}

std::int32_t OpcLibrary::addItem(std::int32_t connection, std::int32_t group,
                                 const QString& item) const {
    return addItem_(connection, group, item.toUtf8().constData());
}

std::optional<OpcReading> OpcLibrary::read(std::int32_t connection, std::int32_t group,
                                           std::int32_t item) const {
    OpcValue value{};
    OpcReading reading;
    if (read_(connection, group, item, &value, &reading.filetime, &reading.quality) != 0)
        return std::nullopt;
    // A text that fills all 64 bytes is cut to 63, so that fromUtf8 finds an end inside the array.
    value.text[sizeof value.text - 1] = '\0';
    reading.value = QString::fromUtf8(value.text);
    return reading;
}

std::optional<double> OpcLibrary::toDate(std::int64_t filetime) const {
    double date = 0;
    // The optional keeps a failed conversion apart from a date of 0.
    if (toDate_(&filetime, &date) != 0) return std::nullopt;
    return date;
}

std::int32_t OpcLibrary::write(std::int32_t connection, std::int32_t group, std::int32_t item,
                               const QString& value) const {
    return write_(connection, group, item, value.toUtf8().constData(), 0);
}

std::int32_t OpcLibrary::removeItem(std::int32_t connection, std::int32_t group,
                                    std::int32_t item) const {
    return removeItem_(connection, group, item);
}

std::int32_t OpcLibrary::removeGroup(std::int32_t connection, std::int32_t group) const {
    return removeGroup_(connection, group);
}

std::int32_t OpcLibrary::disconnect(std::int32_t connection) const {
    // The library stays loaded, so connect() can be called again afterwards.
    return disconnect_(connection);
}

}  // namespace veska::io
