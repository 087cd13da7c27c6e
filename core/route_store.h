// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>
#include <vector>

inline constexpr int kStoreEntries = 301;
inline constexpr int kFareCount = 150;

struct StopRecord {
    QString Chimei;
    qint16 SeiriNum = 0;
    std::array<qint16, kFareCount> Fares{};

    // Fare(k) for k = 1 to 150; any other k raises subscript out of range.
    qint16 Fare(int k) const;
};

// The fare data of the route set up last: entries 1 to 301 and the counters.
class RouteStore {
public:
    qint16 StopCount = 0;
    qint16 CurIndex = 0;
    qint16 StartStop = 0;
    QString RouteNoText;

    // Entry 1 to 301; any other index raises subscript out of range.
    const StopRecord& entry(int index) const;

    // Column 1 is the name, 2 the ticket number, 3 to 152 fares 1 to 150.
    void SetRouteData(int index, int column, const QString& value);
    void SetRouteData(int index, int column, int value);
    void ClearRouteData();

    // How many entries hold records of a fare data file (0 to 301).
    int heldCount() const { return heldCount_; }
    void setHeldCount(int count);

    // The highest `CurIndex` that stepping may reach: the last record of the
    // file, but never past what the store really holds. -1 when there is none.
    int lastStepIndex() const;

private:
    std::array<StopRecord, kStoreEntries> entries_{};
    int heldCount_ = 0;
};
