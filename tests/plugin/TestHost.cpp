#include "TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

struct HostMessenger
{
    std::map<std::string, std::pair<HostMessageCallback, void *>> callbacks;
};

struct HostPluginRegistrar
{
    HostMessenger messenger;
    HostRegistrarDestroyedCallback onDestroyed = nullptr;
};

struct HostReplyHandle
{
    std::vector<TestHost::Bytes> replies;
};

extern "C" {

HostMessengerRef HostPluginRegistrarGetMessenger(HostPluginRegistrarRef registrar)
{
    return &registrar->messenger;
}

void HostPluginRegistrarSetDestroyedCallback(HostPluginRegistrarRef registrar,
                                             HostRegistrarDestroyedCallback callback)
{
    registrar->onDestroyed = callback;
}

void HostMessengerSetCallback(HostMessengerRef messenger, const char *channel,
                              HostMessageCallback callback, void *userData)
{
    if (callback)
        messenger->callbacks[channel] = {callback, userData};
    else
        messenger->callbacks.erase(channel);
}

void HostMessengerSendReply(HostMessengerRef, HostReplyHandleRef reply, const uint8_t *data,
                            size_t size)
{
    reply->replies.emplace_back(data, data + size);
}

} // extern "C"

TestHost::TestHost() = default;

TestHost::~TestHost()
{
    while (!m_registrars.empty())
        destroyRegistrar(m_registrars.back().get());
}

HostPluginRegistrarRef TestHost::createRegistrar()
{
    m_registrars.push_back(std::make_unique<HostPluginRegistrar>());
    return m_registrars.back().get();
}

void TestHost::destroyRegistrar(HostPluginRegistrarRef registrar)
{
    const auto it
        = std::find_if(m_registrars.begin(), m_registrars.end(),
                       [registrar](const auto &owned) { return owned.get() == registrar; });
    ASSERT_NE(it, m_registrars.end()) << "not a registrar of this host";
    if (registrar->onDestroyed)
        registrar->onDestroyed(registrar);
    m_registrars.erase(it);
}

bool TestHost::hasHandler(HostPluginRegistrarRef registrar, const std::string &channel) const
{
    return registrar->messenger.callbacks.contains(channel);
}

std::optional<TestHost::Bytes> TestHost::send(HostPluginRegistrarRef registrar,
                                              const std::string &channel, const Bytes &message)
{
    const auto it = registrar->messenger.callbacks.find(channel);
    if (it == registrar->messenger.callbacks.end())
        return std::nullopt;
    const auto [callback, userData] = it->second;
    HostReplyHandle reply;
    callback(message.data(), message.size(), &reply, userData);
    EXPECT_EQ(reply.replies.size(), 1u) << "a message must be answered exactly once";
    if (reply.replies.empty())
        return std::nullopt;
    return reply.replies.front();
}
