#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "opc_client_api.h"

namespace veska::io {

// An item's value with its time stamp (a FILETIME) and quality.
struct OpcReading {
    QString value;
    std::int64_t filetime = 0;
    std::int32_t quality = 0;
};

// The OPC client library, loaded at run time by file name; its eleven functions are resolved
// by name. Failures are values: a missing file, a file that does not load or lacks a
// function, and the calls' own statuses.
class OpcLibrary {
  public:
    enum class Carga { Carregada, Ausente, Falhou };

    OpcLibrary() = default;
    ~OpcLibrary();
    OpcLibrary(const OpcLibrary&) = delete;
    OpcLibrary& operator=(const OpcLibrary&) = delete;

    // Loads the file; with Falhou, error() tells why.
    Carga load(const QString& path);
    const QString& error() const { return error_; }

    std::int32_t connect(const QString& machine, const QString& server, bool buffered) const;
    std::int32_t addGroup(std::int32_t connection, const QString& group, std::int32_t& rate,
                          float& deadband) const;
    std::int32_t itemCount(std::int32_t connection) const;
    QString itemName(std::int32_t connection, std::int32_t index) const;
    std::int32_t addItem(std::int32_t connection, std::int32_t group, const QString& item) const;
    // Nothing when the read's status is not 0.
    std::optional<OpcReading> read(std::int32_t connection, std::int32_t group,
                                   std::int32_t item) const;
    std::optional<double> toDate(std::int64_t filetime) const;  // TDateTime
    std::int32_t write(std::int32_t connection, std::int32_t group, std::int32_t item,
                       const QString& value) const;
    std::int32_t removeItem(std::int32_t connection, std::int32_t group, std::int32_t item) const;
    std::int32_t removeGroup(std::int32_t connection, std::int32_t group) const;
    std::int32_t disconnect(std::int32_t connection) const;

  private:
    bool resolve();

    void* handle_ = nullptr;
    QString error_;
    ConnectOPC_fn connect_ = nullptr;
    AddOPCGroup_fn addGroup_ = nullptr;
    NumberOfOPCItems_fn itemCount_ = nullptr;
    GetOPCItemName_fn itemName_ = nullptr;
    AddOPCItem_fn addItem_ = nullptr;
    ReadOPCItem_fn read_ = nullptr;
    ConvertFileTimeToVBDate_fn toDate_ = nullptr;
    WriteOPCItem_fn write_ = nullptr;
    RemoveOPCItem_fn removeItem_ = nullptr;
    RemoveOPCGroup_fn removeGroup_ = nullptr;
    DisconnectOPC_fn disconnect_ = nullptr;
};

}  // namespace veska::io
