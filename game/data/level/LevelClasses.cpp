/*
 * Keeps level classes in a list whose names are checked for duplicates on construction, so a
 * lookup has one match at most.
 */
#include "game/data/level/LevelClasses.h"

namespace Zorvin::Levels {

ClassTable::ClassTable(std::vector<LevelClass> classes) : classes_(std::move(classes)) {
    for (size_t i = 0; i < classes_.size(); ++i)
        for (size_t j = i + 1; j < classes_.size(); ++j)
            if (classes_[i].name() == classes_[j].name())
                throw std::logic_error("the level class " + classes_[i].name() + " is listed twice");
}

// The result points into the table's own list, so it must not outlive the table.
const LevelClass* ClassTable::Find(std::string_view name) const {
    for (const LevelClass& c : classes_)
        if (c.name() == name) return &c;
    return nullptr;
}

}  // namespace Zorvin::Levels
