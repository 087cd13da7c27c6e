#pragma once

#include "platform/colorref.h"

#include <QtGlobal>

class ChimeiCtl_DX;
class M_Degit;

// The controls of the panel window that applying the options writes.
class OptionPanel {
public:
    virtual ~OptionPanel() = default;

    // Ticket-number labels 1 to 8.
    virtual void setSeiriNumVisible(bool visible) = 0;
    virtual void setSeiriNumColor(ColorRef colour) = 0;
    virtual void SeirikenNumSet(qint16& style, qint16& pad) = 0;

    // Fare digits 1 to 8 and the clock digits 0 and 1.
    virtual M_Degit& Degit(int index) = 0;
    virtual M_Degit& TimeDegit(int index) = 0;
    virtual ChimeiCtl_DX& ChimeiCtl() = 0;
};

// The console's backlight buttons: 0 OFF, 1 ON1, 2 ON2.
class BacklightButtons {
public:
    virtual ~BacklightButtons() = default;

    virtual bool isOption4Selected(int index) const = 0;
    // Shows the panel picture and the ticket-number colour of state `index`.
    virtual void Option4_Click(qint16 index) = 0;
};
