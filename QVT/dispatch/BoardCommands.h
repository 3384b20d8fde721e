// The commands of the board and of the Reports menu that send or print a document of the selected job.
#pragma once

void FaxOrderToContractorClick();
void EmailOrdertoContractor1Click();
void PrintPurchaseOrder1Click();
void ToggleFaxStatus1Click();
void PrintJobDetails1Click();

/// Reports > Print Purchase Order
void POrderClick();
/// Reports > Job Comments
void ApplicationChecklist1Click();
/// Reports > Job Details
void JobDetails1Click();
