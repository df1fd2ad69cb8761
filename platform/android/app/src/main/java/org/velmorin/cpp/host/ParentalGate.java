package org.velmorin.cpp.host;

import java.util.Random;

/**
 * The question that stands between a child and anything that leaves the
 * game (the stores' rule for children's apps): the product of a number from
 * 6 to 9 and one from 3 to 9, answered by typing it. A fresh question each
 * time, so a child cannot learn the answer by watching.
 */
public final class ParentalGate {
    public static final class Question {
        public final int left;
        public final int right;

        Question(int left, int right) {
            this.left = left;
            this.right = right;
        }

        public int answer() {
            return left * right;
        }

        /** True when the typed reply is the answer; blanks around it and any script's digits are fine. */
        public boolean isAnsweredBy(String reply) {
            if (reply == null) return false;
            String digits = reply.trim();
            if (digits.isEmpty() || digits.length() > 4) return false;
            for (int i = 0; i < digits.length(); i++) {
                if (!Character.isDigit(digits.charAt(i))) return false;
            }
            return Integer.parseInt(digits) == answer();
        }
    }

    private final Random random;

    public ParentalGate(Random random) {
        this.random = random;
    }

    public Question next() {
        return new Question(6 + random.nextInt(4), 3 + random.nextInt(7));
    }
}
