/* The C interface of the OPC client library that conveyor PLCs are reached through, as this
 * system calls it. The functions are looked up by these plain names in the library file;
 * strings are UTF-8, and an item's value is read as text. */
#ifndef VESKA_OPC_CLIENT_API_H
#define VESKA_OPC_CLIENT_API_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* An item's value as read: its text, NUL-terminated. */
typedef struct OpcValue {
    char text[64];
} OpcValue;

typedef int32_t (*ConnectOPC_fn)(const char* machine, const char* server, int32_t buffered);
typedef int32_t (*AddOPCGroup_fn)(int32_t connection, const char* group, int32_t* rate,
                                  float* deadband);
typedef int32_t (*NumberOfOPCItems_fn)(int32_t connection);
typedef int32_t (*GetOPCItemName_fn)(int32_t connection, int32_t index, char* name, int32_t size);
typedef int32_t (*AddOPCItem_fn)(int32_t connection, int32_t group, const char* item);
typedef int32_t (*ReadOPCItem_fn)(int32_t connection, int32_t group, int32_t item, OpcValue* value,
                                  int64_t* filetime, int32_t* quality);
typedef int32_t (*ConvertFileTimeToVBDate_fn)(const int64_t* filetime, double* date);
typedef int32_t (*WriteOPCItem_fn)(int32_t connection, int32_t group, int32_t item,
                                   const char* value, int32_t reserved);
typedef int32_t (*RemoveOPCItem_fn)(int32_t connection, int32_t group, int32_t item);
typedef int32_t (*RemoveOPCGroup_fn)(int32_t connection, int32_t group);
typedef int32_t (*DisconnectOPC_fn)(int32_t connection);

#ifdef __cplusplus
}
#endif

#endif
