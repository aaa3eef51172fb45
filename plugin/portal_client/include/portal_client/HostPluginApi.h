#pragma once

// The desktop host's C interface to its plug-ins. The host program defines these functions and
// the structs behind the handles; a plug-in library only calls them.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct HostPluginRegistrar *HostPluginRegistrarRef;
typedef struct HostMessenger *HostMessengerRef;
typedef struct HostReplyHandle *HostReplyHandleRef;

// Called for each message sent on a channel; the reply handle is answered exactly once.
typedef void (*HostMessageCallback)(const uint8_t *message, size_t size, HostReplyHandleRef reply,
                                    void *userData);
typedef void (*HostRegistrarDestroyedCallback)(HostPluginRegistrarRef registrar);

HostMessengerRef HostPluginRegistrarGetMessenger(HostPluginRegistrarRef registrar);
void HostPluginRegistrarSetDestroyedCallback(HostPluginRegistrarRef registrar,
                                             HostRegistrarDestroyedCallback callback);

// A null callback removes the channel's handler.
void HostMessengerSetCallback(HostMessengerRef messenger, const char *channel,
                              HostMessageCallback callback, void *userData);
void HostMessengerSendReply(HostMessengerRef messenger, HostReplyHandleRef reply,
                            const uint8_t *data, size_t size);

#ifdef __cplusplus
}
#endif
