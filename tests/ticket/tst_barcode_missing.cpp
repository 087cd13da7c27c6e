// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log_categories.h"
#include "ticket/barcode.h"

#include <QRegularExpression>
#include <QTest>

// The barcodes of a program whose libzint is missing at run time: this test
// is built against a library name that no system has.
class TestBarcodeMissing : public QObject {
    Q_OBJECT

private slots:
    void everyBarcodeIsLeftOutAndTheLogSaysSoOnce()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("fare.ticket.warning=true"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^no barcodes: .*libzint-missing"_qs));
        QTest::failOnWarning(QRegularExpression(u"no barcodes"_qs));
        for (const Symbology symbology : {Symbology::Itf, Symbology::Nw7, Symbology::Itf}) {
            const auto encoded = encodeBarcode(symbology, QStringLiteral("A1234A"));
            const auto* error = std::get_if<BarcodeError>(&encoded);
            QVERIFY(error);
            QVERIFY2(error->reason.contains(u"libzint-missing"), qPrintable(error->reason));
        }
    }
};

QTEST_GUILESS_MAIN(TestBarcodeMissing)
#include "tst_barcode_missing.moc"
