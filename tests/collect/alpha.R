# Cronbach's alpha of each scale from the table's answers, computed here on its own (sample
# variances, the rows that answered every item of the scale), for all rows and for each code of
# a grouping column. Prints "scale group alpha" lines. Usage: Rscript alpha.R TABLE.csv COLUMN
args <- commandArgs(TRUE)
d <- read.csv(args[1], fileEncoding = "UTF-8-BOM", colClasses = c(code = "character"),
              na.strings = "")
items <- list(1:5, 6:10, 11:15, 16:20, 21:26, 28:33, 34:36)
alpha <- function(x) {
  x <- x[complete.cases(x), , drop = FALSE]
  k <- ncol(x)
  total <- if (nrow(x) > 1) var(rowSums(x)) else NA
  if (is.na(total) || total == 0) return(NA)
  k / (k - 1) * (1 - sum(apply(x, 2, var)) / total)
}
by <- d[[args[2]]]
for (g in c("", sort(unique(by[!is.na(by)])))) {
  rows <- if (g == "") d else d[!is.na(by) & by == as.integer(g), , drop = FALSE]
  for (k in seq_along(items)) {
    a <- alpha(rows[, sprintf("q%02d", items[[k]]), drop = FALSE])
    cat(k, if (g == "") "-" else g, if (is.na(a)) "NA" else sprintf("%.6f", a), "\n")
  }
}
