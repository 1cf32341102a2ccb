#pragma once
// Internal to Kernel32: the registry keeps values set through an open key until the key is
// closed or flushed; a process that ends must write them first, as every value set on the
// platform outlives its process.

// Writes every pending value to the store; false when some key could not be written.
bool registryWritePendingValues();
