// The market charts' visible sessions are the framework's, shared with the technical charts.
#pragma once

#include "analysis/framework/visible_sessions.h"
