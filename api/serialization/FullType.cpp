/*
 * Builds, parses, prints and compares type descriptions held as trees of shared, immutable nodes.
 * The main constructor makes one node and stores its hash, built from the hashes its parameters
 * already carry, so hash() is a plain read. A TypeTextReader works through a text from left to
 * right and calls that same constructor from the innermost type outwards.
 */
#include "api/serialization/FullType.h"

#include "api/serialization/ArgumentError.h"

#include <cctype>
#include <functional>

namespace brantel::api {

struct FullType::Node
{
    std::string root;
    std::vector<FullType> parameters;
    bool nullable = false;
    std::size_t hash = 0;
};

namespace {

// Order counts here, unlike in a plain exclusive-or, so swapped parameters normally give another
// hash.
std::size_t mix(std::size_t hash, std::size_t value)
{
    return hash ^ (value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2));
}

class TypeTextReader
{
public:
    explicit TypeTextReader(std::string_view text)
        : m_text(text)
    {
    }

    // Anything but blanks left after one whole type is an error, so List<int>> fails at the second
    // >.
    FullType readAll()
    {
        FullType type = readOne();
        skipBlanks();
        if (m_pos != m_text.size())
            fail();
        return type;
    }

private:
    // Reads a root, optional parameters and an optional question mark, calling itself for each
    // parameter: in Map<String, City?>? the inner mark goes to City and the last to the map.
    FullType readOne()
    {
        skipBlanks();
        const std::size_t start = m_pos;
        while (m_pos < m_text.size()
               && (std::isalnum(static_cast<unsigned char>(m_text[m_pos])) || m_text[m_pos] == '_'))
            ++m_pos;
        if (m_pos == start)
            fail();
        std::string root(m_text.substr(start, m_pos - start));
        std::vector<FullType> parameters;
        if (take('<')) {
            do {
                parameters.push_back(readOne());
            } while (take(','));
            if (!take('>'))
                fail();
        }
        const bool nullable = take('?');
        return FullType(std::move(root), std::move(parameters), nullable);
    }

    bool take(char c)
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos] == ' ')
            ++m_pos;
    }

    [[noreturn]] void fail() const
    {
        throw ArgumentError("text", "Not a full type: '" + std::string(m_text) + "'");
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

} // namespace

FullType FullType::parse(std::string_view text)
{
    return TypeTextReader(text).readAll();
}

// Even an unspecified type has a node, so the accessors make no null check. Moving from a FullType
// takes its node away, after which it may only be assigned or destroyed.
FullType::FullType()
    : FullType(std::string())
{
}

FullType::FullType(std::string root, std::vector<FullType> parameters, bool nullable)
{
    auto node = std::make_shared<Node>();
    node->root = std::move(root);
    node->parameters = std::move(parameters);
    node->nullable = nullable;
    std::size_t h = std::hash<std::string>()(node->root);
    for (const FullType &parameter : node->parameters)
        h = mix(h, parameter.hash());
    node->hash = mix(h, nullable ? 1 : 0);
    // From here on the node is const: copies share it, and a changed field would no longer match
    // the stored hash.
    m_node = std::move(node);
}

FullType FullType::list(FullType element)
{
    return FullType("List", {std::move(element)});
}

FullType FullType::set(FullType element)
{
    return FullType("Set", {std::move(element)});
}

FullType FullType::map(FullType value)
{
    return FullType("Map", {FullType("String"), std::move(value)});
}

const std::string &FullType::root() const
{
    return m_node->root;
}

const std::vector<FullType> &FullType::parameters() const
{
    return m_node->parameters;
}

bool FullType::isNullable() const
{
    return m_node->nullable;
}

bool FullType::isUnspecified() const
{
    return m_node->root.empty();
}

FullType FullType::nullable() const
{
    return withNullable(true);
}

FullType FullType::withNullable(bool nullable) const
{
    // An unchanged mark shares the node; otherwise the new node copies the parameter handles, not
    // the trees below them.
    if (nullable == m_node->nullable)
        return *this;
    return FullType(m_node->root, m_node->parameters, nullable);
}

std::string FullType::text() const
{
    std::string result = m_node->root.empty() ? std::string("unspecified") : m_node->root;
    if (!m_node->parameters.empty()) {
        result += '<';
        for (std::size_t i = 0; i < m_node->parameters.size(); ++i) {
            if (i > 0)
                result += ", ";
            result += m_node->parameters[i].text();
        }
        result += '>';
    }
    if (m_node->nullable)
        result += '?';
    return result;
}

std::size_t FullType::hash() const
{
    return m_node->hash;
}

bool operator==(const FullType &a, const FullType &b)
{
    if (a.m_node == b.m_node)
        return true;
    // Different hashes prove the types unequal; equal ones prove nothing, so the fields are
    // compared too, parameters recursively.
    return a.m_node->hash == b.m_node->hash && a.m_node->nullable == b.m_node->nullable
        && a.m_node->root == b.m_node->root && a.m_node->parameters == b.m_node->parameters;
}

} // namespace brantel::api
