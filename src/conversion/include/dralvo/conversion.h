#pragma once
// The whole engine: unit catalogue, number text, exact products and ConvertEntry.

#include "dralvo/convert_entry.h"
#include "dralvo/errors.h"
#include "dralvo/exact_product.h"
#include "dralvo/number_text.h"
#include "dralvo/unit_catalogue.h"
