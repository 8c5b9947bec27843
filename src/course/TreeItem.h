#pragma once

// Anything that can stand in the course map: the course objects (types 1 to 4), lab files (5)
// and workbooks (6).
namespace ObjectType {
constexpr int Course = 1;
constexpr int Goal = 2;
constexpr int Skill = 3;
constexpr int Task = 4;
constexpr int Labfile = 5;
constexpr int Workbook = 6;
} // namespace ObjectType

class TreeItem
{
public:
    virtual ~TreeItem() = default;
    virtual int ObjType() const = 0;
};
