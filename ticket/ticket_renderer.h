// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ticket/ticket_plugin.h"

#include <QImage>
#include <QStringList>

// Draws `plugin`'s items for `ticket` onto `target`, in file order, text
// only through Qt's text drawing. A barcode whose data its symbology cannot
// hold, or whose box is too narrow, is left out; the reasons come back.
QStringList drawTicket(QImage& target, const TicketPlugin& plugin, const SeirikenTicket& ticket);
