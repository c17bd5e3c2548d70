// The named doubles that expressions read and assign: variables, which expressions and the list's
// owner write, and constants, which only the owner sets. The memory map owns one per meter and binds
// the meter's variables to it; expressions parsed against it keep addresses of its values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Expr {

class ValueList
{
public:
    ValueList();
    ~ValueList();
    ValueList(const ValueList&) = delete;
    ValueList& operator=(const ValueList&) = delete;

    // Appends an item; AlreadyExistsException with the name as text when the name exists. Names are
    // compared exactly (case-sensitive).
    void Add(const std::string& name, double value, bool constant);
    // Appends the constants "E" and "PI".
    void AddDefaultValues();

    // The address of the named value, or null. It stays valid for the list's life, however many
    // items are added later, so the owner may keep it and write the variable through it.
    double* GetAddress(const std::string& name) const;
    // False for a variable and for an absent name.
    bool IsConstant(const std::string& name) const;

    std::uint32_t Count() const;
    // Copies the name and value of the item at index (insertion order) into whichever outputs are
    // given; std::out_of_range when index is not below Count().
    void Item(std::uint32_t index, std::string* name, double* value) const;

private:
    struct Entry;
    Entry* Find(const std::string& name) const;

    // Each item is allocated on its own so its value's address never moves.
    std::vector<std::unique_ptr<Entry>> m_items;
};

} // namespace Expr
