// Fixture: a module using the report library's shared header, and another of its headers.
#pragma once

#include "QVT/rptDLL/Entry.h"
#include "QVT/rptDLL/JobStatements.h"
