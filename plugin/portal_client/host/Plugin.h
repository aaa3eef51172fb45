#pragma once

namespace portal_client::host {

// What a registrar owns: a plug-in lives exactly as long as the registrar it was handed to.
class Plugin
{
public:
    virtual ~Plugin() = default;
};

} // namespace portal_client::host
