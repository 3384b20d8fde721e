// Invoices, voucher batches, the payable and receivable runs, and the export.
#pragma once

/// Serves the module's commands and registers its panels and windows with Main. Must not reach the database.
void installAccounts();
