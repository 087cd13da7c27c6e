// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/fare_board.h"
#include "platform/colorref.h"

#include <QObject>
#include <QTimer>

#include <vector>

class ChimeiCtl_DX;
class Clock;
class M_Degit;
class PanelFace;
class QLabel;
class ResourceDialogs;
struct DegitInfo;
struct DegitSetInfo;

// The large fare panel's face: the stop-name strip across the top and rows
// of places below it, each a ticket number over a three-digit fare, with
// the caption 「運賃」 and a page mark. When a stop's tickets take more than
// one page, the pages switch every few seconds on the clock.
class LargeBoard final : public QObject {
    Q_OBJECT

public:
    // Builds its controls on `face`, which it sizes; the back ends must outlive it.
    LargeBoard(PanelFace& face, Clock& clock, ResourceDialogs& dialogs, const FareBoardShape& shape);
    ~LargeBoard() override;

    const FareBoardShape& shape() const { return shape_; }
    ChimeiCtl_DX& strip() { return *strip_; }
    // Place `index` (0 first) of the page shown.
    M_Degit& fare(int index) const { return *places_.at(static_cast<size_t>(index)).fare; }
    QLabel& number(int index) const { return *places_.at(static_cast<size_t>(index)).number; }
    QLabel& pageMark() const { return *pageMark_; }

    // A stop's tickets, its page with the ticket just taken first.
    void showContent(const FareBoardContent& content);
    // Every place at 888, or blank; no pages.
    void lightAll(bool lit);
    // The captions of numbering style `style`, two digits when `zeroFill`.
    void setNumberStyle(qint16 style, bool zeroFill);
    void setNumberColour(ColorRef colour);
    void paintFares(const DegitInfo& colours);
    // The digit settings of the standard panel's fare digits.
    void setDigitModes(const DegitSetInfo& modes);

    // Switches the page when its time is up; the timer calls it, renders too.
    void tick();

private:
    struct Place {
        QLabel* number = nullptr;
        M_Degit* fare = nullptr;
    };

    void createPlaces(PanelFace& face, ResourceDialogs& dialogs);
    // The first ticket of the page shown.
    int firstTicket() const;
    void showPage(size_t page);

    FareBoardShape shape_;
    Clock& clock_;
    ChimeiCtl_DX* strip_ = nullptr;
    QLabel* caption_ = nullptr;
    QLabel* pageMark_ = nullptr;
    std::vector<Place> places_;
    FareBoardContent content_;
    size_t page_ = 0;
    qint64 pageShownAt_ = 0;
    qint16 numberStyle_ = 0;
    bool zeroFill_ = false;
    QTimer timer_;
};
