# Sources of core/digits.
