/*
 * Gives the columns of a result distinct names, compared in upper case: ID, id, ID come out as ID,
 * id_1, ID_2.
 */
#include "result_set.h"

#include <set>

#include "names.h"

namespace veska::db {

void makeNamesUnique(std::vector<ResultColumn>& columns) {
    std::set<std::string> taken;
    for (auto& column : columns) {
        std::string name = column.name;
        for (int k = 1; taken.contains(upperName(name)); ++k)
            name = column.name + "_" + std::to_string(k);
        taken.insert(upperName(name));
        column.name = name;
    }
}

}  // namespace veska::db
