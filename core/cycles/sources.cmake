# Sources of core/cycles.
