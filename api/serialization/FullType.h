#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brantel::api {

// The static type by which the registry reads or writes a value: a root (a wire name such as
// "City", or "List", "Map", "String", "int", ...), ordered parameters and a nullable mark.
// Copying shares the immutable node.
class FullType final
{
public:
    FullType();
    explicit FullType(std::string root, std::vector<FullType> parameters = {},
                      bool nullable = false);

    static FullType list(FullType element);
    static FullType set(FullType element);
    static FullType map(FullType value);
    // Reads the form that text() writes ("Map<String, List<NameValue>?>?"); blanks are optional.
    // ArgumentError "text" for anything else.
    static FullType parse(std::string_view text);

    const std::string &root() const;
    const std::vector<FullType> &parameters() const;
    bool isNullable() const;
    bool isUnspecified() const;

    FullType nullable() const;
    FullType withNullable(bool nullable) const;

    // "Map<String, List<NameValue>?>?"
    std::string text() const;
    std::size_t hash() const;

    friend bool operator==(const FullType &a, const FullType &b);

private:
    struct Node;
    std::shared_ptr<const Node> m_node;
};

struct FullTypeHash
{
    std::size_t operator()(const FullType &type) const { return type.hash(); }
};

} // namespace brantel::api
