#pragma once

#include <memory>
#include <utility>

namespace brantel::api {

// The storage of the collection builders: the built data shared until the first change, then a
// private copy; building shares the data again, so an unchanged builder gives back what it holds.
template<class Data> class CopyOnWrite final
{
public:
    CopyOnWrite() = default;
    explicit CopyOnWrite(std::shared_ptr<const Data> shared)
        : m_shared(std::move(shared))
    {
    }

    const Data &current() const { return m_shared ? *m_shared : m_own; }
    Data &own()
    {
        if (m_shared) {
            m_own = *m_shared;
            m_shared.reset();
        }
        return m_own;
    }
    void reset(std::shared_ptr<const Data> shared)
    {
        m_shared = std::move(shared);
        m_own = Data();
    }
    const std::shared_ptr<const Data> &share()
    {
        if (!m_shared)
            reset(std::make_shared<const Data>(std::move(m_own)));
        return m_shared;
    }

private:
    std::shared_ptr<const Data> m_shared;
    Data m_own;
};

} // namespace brantel::api
