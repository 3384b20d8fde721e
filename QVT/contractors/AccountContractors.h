// "Contractor Details" of the accounts staff and managers: the contractor list with its holds and views, the compact
// frame, and the invoices of the contractor's jobs.
#pragma once

/// Registers the window.
void installAccountContractors();
