#pragma once
// Everything a screen needs from the forms layer.

#include "platform/forms/ControlArray.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/Host.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Lists.h"
#include "platform/forms/Menu.h"
#include "platform/forms/RowSource.h"
