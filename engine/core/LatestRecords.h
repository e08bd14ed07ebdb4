#pragma once

#include <cstddef>
#include <vector>

namespace stage {

// How many of the latest records a QA log keeps (the sounds played, the
// Java calls made, the URLs opened): a day of play makes hundreds of
// thousands, and the dump and the tests look only at the latest.
inline constexpr size_t kKeptRecords = 10000;

// Drops the oldest records once there are twice as many as are kept, so
// the cost of dropping is spread over `kept` additions.
template <class T> void keepLatestRecords(std::vector<T>& records, size_t kept = kKeptRecords) {
    if (records.size() >= 2 * kept)
        records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(kept));
}

} // namespace stage
