#pragma once
// The whole base library.
#include "Platform/CRC32.h"
#include "Platform/CriticalSection.h"
#include "Platform/Diagnostics.h"
#include "Platform/DynamicLinkLibrary.h"
#include "Platform/File.h"
#include "Platform/FileInputStream.h"
#include "Platform/MathTools.h"
#include "Platform/Membank.h"
#include "Platform/Memory.h"
#include "Platform/Strings.h"
#include "Platform/Time.h"
#include "Platform/VexResult.h"
