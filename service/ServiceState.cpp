/*
 * Defines the single object in which service-mode steps share their values.
 */
#include "service/ServiceState.h"

ServiceState serviceState;
