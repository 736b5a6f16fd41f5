#pragma once
// Placeholder until the engine is written.
