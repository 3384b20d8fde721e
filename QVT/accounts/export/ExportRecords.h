// The layouts that the finance system imports: fixed-width records, and for AR the same content as XML.
#pragma once

#include "lib/db/Row.h"

struct ExportContent {
    QByteArray records; ///< single-byte text, each record ending in CR LF
    QByteArray xml;
    db::Decimal total; ///< with GST
    /// Names the first number that is too long for its field. The records are then out of line; the XML is sound.
    QString misfit;
};

struct ExportBatch {
    qint64 id = 0;
    QDateTime created;
};

/// A header and an item record for each contractor's invoice.
ExportContent apContent(const ExportBatch& batch, const std::vector<db::Row>& invoices);

/// Neighbouring jobs with the same INVNO make one tax invoice.
ExportContent arContent(const ExportBatch& batch, const std::vector<db::Row>& jobs);
