#include "QVT/rptDLL/Catalogue.h"
namespace rpt {
void addJobListingForms(Catalogue&) {}
} // namespace rpt
