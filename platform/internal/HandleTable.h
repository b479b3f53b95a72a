// Backend-independent platform core (internal): a table of records reached
// through opaque handles. Handle values come from one process-wide counter
// and are never reused, so a stale handle finds nothing instead of another
// record, and handles of different kinds never share a value.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

namespace platform::internal {

std::uintptr_t nextHandleValue();

template <typename Handle, typename Record> class HandleTable {
public:
    // Adds a record and returns its new handle.
    Handle add(std::unique_ptr<Record> record) {
        Handle handle = reinterpret_cast<Handle>(nextHandleValue());
        mRecords.emplace(handle, std::move(record));
        return handle;
    }

    // The record of a handle, or null for a handle that is not (or no longer) here.
    Record* find(Handle handle) const {
        auto found = mRecords.find(handle);
        return found == mRecords.end() ? nullptr : found->second.get();
    }

    bool erase(Handle handle) { return mRecords.erase(handle) > 0; }
    void clear() { mRecords.clear(); }

    // In handle order, which is creation order.
    auto begin() const { return mRecords.begin(); }
    auto end() const { return mRecords.end(); }

private:
    std::map<Handle, std::unique_ptr<Record>> mRecords;
};

} // namespace platform::internal
