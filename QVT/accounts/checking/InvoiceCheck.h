// Where a second person checks the invoices of a voucher batch, and from where they are paid, billed and exported.
#pragma once

/// Registers the window, and serves the main menu's commands that lead to it.
void installInvoiceChecking();
