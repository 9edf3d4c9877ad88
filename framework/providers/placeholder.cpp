// Replaced by the provider container.
