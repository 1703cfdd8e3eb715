/* Loaded into ippeveprinter by the printer output tests. ippeveprinter will not start
 * without a DNS-SD daemon (Avahi), even though the tests reach it by its address: these
 * functions stand in for the Avahi client calls it makes and report success, so that the
 * printer runs with no announcement on the network. Everything else is its own. */
static char handle;

void* avahi_client_new(void* poll, int flags, void* callback, void* data, int* error) {
    (void)poll, (void)flags, (void)callback, (void)data;
    if (error) *error = 0;
    return &handle;
}
int avahi_client_errno(void* client) {
    (void)client;
    return 0;
}
const char* avahi_client_get_host_name_fqdn(void* client) {
    (void)client;
    return "localhost";
}
void* avahi_entry_group_new(void* client, void* callback, void* data) {
    (void)client, (void)callback, (void)data;
    return &handle;
}
int avahi_entry_group_add_service_strlst(void) {
    return 0;
}
int avahi_entry_group_add_service_subtype(void) {
    return 0;
}
int avahi_entry_group_commit(void* group) {
    (void)group;
    return 0;
}
int avahi_entry_group_free(void* group) {
    (void)group;
    return 0;
}
