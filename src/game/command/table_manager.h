#pragma once

#include "rules/records.h"

/// The one manager of a configuration table. It loads on first use, and again once the table has been replaced.
template <class Record, const Value& table>
class TableManager : public BaseManager<Record> {
public:
    static const TableManager& getOnlyExample() {
        static TableManager manager;
        if (!manager.mLoaded.sameAs(table)) {
            manager.reset();
            manager.loadData(table);
            manager.mLoaded = table;
        }
        return manager;
    }

private:
    Value mLoaded;
};
