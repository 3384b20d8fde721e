// Hands paid and billed voucher batches to the finance system. `work` is the invoice checking window's transaction:
// the files show what is pending in it, and a good write commits it.
#pragma once

#include "lib/db/Transaction.h"

enum class Ledger { AP, AR };

/// "Create AP Export files" and "Create AR Export Files": the wizard, the files and their upload.
void CreateExportfiles(db::Transaction& work, Ledger ledger);

/// "View Export Batches"
void ViewExportBatches(db::Transaction& work);

/// Whether a file can be written in the export folder.
bool TestExportFolder();

/// Writes the files of an export batch, whole or not at all, and stores its total. Tells the user how it went.
bool WriteExportfiles(db::Transaction& work, Ledger ledger, qint64 exportId);

/// The writing alone, which throws what goes wrong.
void writeExport(db::Transaction& work, Ledger ledger, qint64 exportId);

/// Tells the user how it went.
void UploadExportFile(Ledger ledger, qint64 exportId);

/// "AP001234"
QString exportName(Ledger ledger, qint64 exportId);
/// In the export folder; `extension` is ".int" or ".xml".
QString exportPath(Ledger ledger, qint64 exportId, const QString& extension);
/// The column by which a voucher batch names its export.
QString exportLinkColumn(Ledger ledger);
/// The BTYPE of an export's row in the batch log.
int exportLogType(Ledger ledger);
